#include "game/screens/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "game/PortraitArea.h"
#include "game/playfield/CountdownBar.h"
#include "game/playfield/ScoreHistory.h"
#include "orvik/CTX.h"

namespace {

// A held live circle is drawn half as big again as the circle's size.
constexpr double HELD_RADIUS = 0.75;
// The arrows' middle stands this far below the selector's origin.
constexpr double ARROW_DROP = 8;

} // namespace

ScreenLayout ScreenLayout::of(double stageWidth, double stageHeight, const platform::StageInsets& insets) {
    // Centred on the stage, the portrait area must not reach into the wider of the side insets.
    const double safeWidth = stageWidth - 2 * std::max(insets.left, insets.right);
    const double safeHeight = stageHeight - insets.top - insets.bottom;
    return {PortraitArea::width(std::max(0.0, safeWidth), std::max(0.0, safeHeight)), stageWidth, stageHeight,
            insets};
}

ScreenLayout ScreenLayout::current() {
    const CTX& ctx = CTX::ctx();
    const platform::Stage* stage = CTX::stage();
    return of(ctx.width(), ctx.height(), stage ? stage->safeInsets() : platform::StageInsets{});
}

double ScreenLayout::buttonSpacing() const { return std::min(800.0, safeRight() - safeLeft()) / 5; }

double ScreenLayout::buttonSide() const {
    const double grown = REFERENCE_SIDE * std::sqrt(stageWidth * height / REFERENCE_AREA);
    const double wanted = std::max(REFERENCE_SIDE, grown);
    return std::max(MIN_TOUCH_SIDE, std::min({buttonSpacing(), (safeTop() - safeBottom()) / 8, wanted}));
}

double ScreenLayout::textScale() const { return std::min(1.0, width / 1200); }

double ScreenLayout::historyBase() const {
    return safeTop() - buttonSide() - GAP - ScoreHistory::tallestBar(width);
}

double ScreenLayout::statusTop() const {
    return historyBase() - CountdownBar::depthBelowBase(width, height) - GAP;
}

double ScreenLayout::statusBottom() const { return statusTop() - STATUS_LINES * LINE_HEIGHT * textScale(); }

// A fifth of the portrait area's shorter side, smaller where the field is too low for three
// circles' heights.
double ScreenLayout::pointSize() const {
    const double fieldHeight = statusBottom() - safeBottom() - 2 * GAP;
    return std::max(1.0, std::min(0.2 * std::min(width, height), fieldHeight / 3));
}

ScreenLayout::Field ScreenLayout::field() const {
    const double margin = HELD_RADIUS * pointSize();
    return {safeLeft() + GAP + margin, safeRight() - GAP - margin, safeBottom() + GAP + margin,
            statusBottom() - GAP - margin};
}

ScreenLayout::Field ScreenLayout::waitingField() const {
    Field above = field();
    above.bottom = std::min(above.top, selectorTop() + GAP + HELD_RADIUS * pointSize());
    return above;
}

double ScreenLayout::selectorY() const { return safeBottom() + GAP + buttonSide() / 2 + ARROW_DROP; }

double ScreenLayout::selectorTop() const {
    const double title = LINE_HEIGHT * titleScale() / 2;
    return selectorY() + std::max(buttonSide() / 2 - ARROW_DROP, title);
}
