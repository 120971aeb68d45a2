#pragma once

#include <array>

#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

class Text;

// The question whether the player would rate the game, its top 260·ts below the screen centre
// (higher where the screen is too low for that), over three text buttons side by side: Yes,
// Later, No.
class RatePanel {
public:
    static constexpr double DROP_BELOW_CENTRE = 260;
    static constexpr double BUTTON_SPACING = 130;
    // The buttons keep this far from the screen's edges: where the row of three would come closer
    // it shrinks with the width.
    static constexpr double EDGE_MARGIN = 8;

    struct Actions {
        ScreenTree::Action onRateYes;
        ScreenTree::Action onRateLater;
        ScreenTree::Action onRateNo;
    };

    RatePanel(ScreenTree& tree, const ScreenIcons& icons, const Text& t, const ScreenLayout& layout,
              Actions actions);

    void place(const ScreenLayout& layout);
    bool visible() const { return _uiRateMePanel.visible(); }
    void setVisible(bool visible) { _uiRateMePanel.setVisible(visible); }
    // The panel's top edge, in pixels from the screen centre (y up).
    double top() const { return _top; }
    // 1 wherever the three buttons fit; below that the width over their row.
    static double textButtonScale(const ScreenLayout& layout);

    QuadElement& node() const { return _uiRateMePanel; }
    QuadElementBFText& question() const { return _question; }
    // Yes, Later, No.
    QuadElement& button(int32_t i) const { return *_buttons.at(i); }

private:
    QuadElement& _uiRateMePanel;
    QuadElementBFText& _question;
    std::array<QuadElement*, 3> _buttons{};
    double _top = 0;
};
