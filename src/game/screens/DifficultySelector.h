#pragma once

#include <string_view>

#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

// The previous and next buttons around the mode's title, at the foot of the safe area; shown only
// while a game waits for its first point.
class DifficultySelector {
public:
    static constexpr QuadElement::Color TITLE_FLASH{50, 30, 4, 1};

    DifficultySelector(ScreenTree& tree, const ScreenIcons& icons, const ScreenLayout& layout,
                       std::string_view title, ScreenTree::Action nextDifficulty,
                       ScreenTree::Action prevDifficulty);

    void place(const ScreenLayout& layout);
    // Shows the mode's title, flashed, centred again.
    void showTitle(std::string_view title);
    void setVisible(bool visible) { _uiDifficultySelect.setVisible(visible); }
    bool visible() const { return _uiDifficultySelect.visible(); }

    QuadElement& node() const { return _uiDifficultySelect; }
    QuadElement& nextButton() const { return _next; }
    QuadElement& prevButton() const { return _prev; }
    QuadElementBFText& title() const { return _uiDifficultyTitle; }

private:
    static constexpr double ARROW_DROP = -8;

    QuadElement& _uiDifficultySelect;
    QuadElement& _next;
    QuadElement& _prev;
    QuadElementBFText& _uiDifficultyTitle;
};
