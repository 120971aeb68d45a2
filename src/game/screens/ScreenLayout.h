#pragma once

#include "platform/Stage.h"

// Where everything goes on a screen of any shape, in the camera's pixel units (origin at the
// stage centre, y up). From the top of the safe area down: the button bar, the score history on
// its base line, the countdown bar with its glow, the status text's band, then the field of the
// circles down to the safe bottom, with the mode selector at its foot while a game waits. Each
// band is sized from the screen, so nothing meets on a phone, a tablet, a desktop window or a
// phone held sideways. The history, the countdown bar and the texts keep the width of a centred
// portrait area (the whole width on a portrait screen); the bar and the field use the safe width.
struct ScreenLayout {
    // The game font's line height, in font units.
    static constexpr double LINE_HEIGHT = 65;
    // The status text's band while a game waits or runs, in lines: four lines, or three swollen
    // by half at a time bonus.
    static constexpr double STATUS_LINES = 4.5;
    // Between bands, and between the field's circles and the screen's safe edges.
    static constexpr double GAP = 8;
    // The bar's buttons: at least a comfortable touch size, 80 pixels on a 540 x 960 screen and
    // growing with the screen's area, never more than an eighth of its height.
    static constexpr double MIN_TOUCH_SIDE = 48;
    static constexpr double REFERENCE_SIDE = 80;
    static constexpr double REFERENCE_AREA = 540.0 * 960.0;

    // The portrait area's width, the stage's size, and the margins the stage may not show.
    double width = 0;
    double stageWidth = 0;
    double height = 0;
    platform::StageInsets insets;

    static ScreenLayout of(double stageWidth, double stageHeight, const platform::StageInsets& insets = {});
    // The engine's screen now, with the stage's safe insets.
    static ScreenLayout current();

    // The safe area's edges.
    double safeTop() const { return height / 2 - insets.top; }
    double safeBottom() const { return -height / 2 + insets.bottom; }
    double safeLeft() const { return -stageWidth / 2 + insets.left; }
    double safeRight() const { return stageWidth / 2 - insets.right; }
    double safeCentreX() const { return (safeLeft() + safeRight()) / 2; }

    // Distance between the centres of the bar's buttons, and their side.
    double buttonSpacing() const;
    double buttonSide() const;
    // Scale of the status text and every panel text.
    double textScale() const;
    // Scale of the mode title, not capped.
    double titleScale() const { return width / 800; }

    // The line the score history stands on, and the top of the status text's band just below the
    // countdown bar's glow.
    double historyBase() const;
    double statusTop() const;
    double statusBottom() const;

    // The circles' size, and the rectangle their centres are placed in: a held live circle (half
    // as big again) stays clear of the status text's band and inside the safe area.
    double pointSize() const;
    struct Field {
        double left;
        double right;
        double bottom;
        double top;
        bool operator==(const Field&) const = default;
    };
    Field field() const;
    // The part of the field above the mode selector, where a waiting game's live circles stand.
    Field waitingField() const;

    // The mode selector's origin (the title's middle; the arrows' middle stands 8 below it), at
    // the foot of the safe area, and its top.
    double selectorY() const;
    double selectorTop() const;

    bool operator==(const ScreenLayout&) const = default;
};
