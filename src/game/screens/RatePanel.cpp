/*
 * Builds a question with three text buttons under one node and fits them to the screen. place()
 * settles the button scale first, because the height of the button row decides how low the panel
 * may stand; the resulting top edge is kept for the status text, which must end above it.
 */
#include "game/screens/RatePanel.h"

#include <algorithm>
#include <utility>

#include "game/Text.h"

RatePanel::RatePanel(ScreenTree& tree, const ScreenIcons& icons, const Text& t, const ScreenLayout& layout,
                     Actions actions)
    : _uiRateMePanel(tree.addNode(tree.root())),
      _question(tree.addText(_uiRateMePanel, t.rateMe, layout.textScale())) {
    // The order fixes the indices that button() takes. The pointers lead into the by-value actions
    // parameter, so that each callback can be moved out in the loop.
    const std::array<std::pair<const std::string*, ScreenTree::Action*>, 3> made = {{
        {&t.yes, &actions.onRateYes},
        {&t.later, &actions.onRateLater},
        {&t.no, &actions.onRateNo},
    }};
    for (std::size_t i = 0; i < made.size(); ++i) {
        _buttons[i] = &tree.addTextButton(_uiRateMePanel, icons.iconSquare, *made[i].first, 0, 0,
                                          std::move(*made[i].second), 1);
    }
    place(layout);
}

void RatePanel::place(const ScreenLayout& layout) {
    const double ts = layout.textScale();
    _question.setScale(ts);
    _question.setPosition(-_question.width() / 2, -_question.height());
    const double k = textButtonScale(layout);
    // The higher of the two wins: at ts 1 the top is -260, unless the question and buttons need it
    // at, say, -200 to clear the safe bottom.
    _top = std::max(-DROP_BELOW_CENTRE * ts,
                    layout.safeBottom() + ScreenLayout::GAP + _question.height() +
                        (ScreenTree::TEXT_BUTTON_GAP + ScreenTree::TEXT_BUTTON_HEIGHT) * k);
    _uiRateMePanel.setPosition(layout.safeCentreX(), _top - layout.height / 2);
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        // Indices 0, 1 and 2 give -130·k, 0 and 130·k.
        const double x = (static_cast<double>(i) - 1) * BUTTON_SPACING * k;
        ScreenTree::placeTextButton(*_buttons[i], x, _question.bottom(), k);
    }
}

double RatePanel::textButtonScale(const ScreenLayout& layout) {
    // Two spacings join the outer buttons' centres, and one button width covers their outer
    // halves.
    const double row = 2 * BUTTON_SPACING + ScreenTree::TEXT_BUTTON_WIDTH;
    const double safeWidth = layout.safeRight() - layout.safeLeft();
    // A width of 376 leaves 360 between the margins: a row of 400 would shrink to 0.9, one of 300
    // stays at 1.
    return std::min(1.0, (std::min(layout.width, safeWidth) - 2 * EDGE_MARGIN) / row);
}
