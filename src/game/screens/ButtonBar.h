#pragma once

#include <array>

#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

// The five icon buttons along the top of the safe area, a fifth of its width (at most 160 pixels)
// apart: credits, sound, pause, leaderboard, achievements.
class ButtonBar {
public:
    static constexpr int32_t COUNT = 5;
    enum Index : int32_t { CREDITS, SOUND, PAUSE, LEADERBOARD, ACHIEVEMENTS };

    struct Actions {
        ScreenTree::Action toggleMedia;
        ScreenTree::Action toggleSound;
        ScreenTree::Action togglePause;
        ScreenTree::Action showLeaderboard;
        ScreenTree::Action showAchievements;
    };

    ButtonBar(ScreenTree& tree, const ScreenIcons& icons, const ScreenLayout& layout, Actions actions);

    void place(const ScreenLayout& layout);
    // The sound button shows whether sound is on, the pause button whether the game is paused.
    void showSound(bool on);
    void showPaused(bool paused);

    // Left to right.
    QuadElement& button(int32_t i) const { return *_buttons.at(i); }

private:
    ScreenIcons _icons;
    std::array<QuadElement*, COUNT> _buttons{};
};
