/*
 * Creates a row of buttons centred on the middle one and swaps the icons of two of them as the
 * game's state changes. The tree supplies the elements, and this class keeps pointers to them.
 */
#include "game/screens/ButtonBar.h"

#include <utility>

ButtonBar::ButtonBar(ScreenTree& tree, const ScreenIcons& icons, const ScreenLayout& layout, Actions actions)
    : _icons(icons) {
    const double bw = layout.buttonSpacing();
    // The order matters: showSound and showPaused address their buttons by index, 1 and 2.
    std::array<std::pair<CTXTexture*, ScreenTree::Action*>, COUNT> made = {{
        {icons.iconFollowMe, &actions.toggleMedia},
        {icons.iconSound, &actions.toggleSound},
        {icons.iconPause, &actions.togglePause},
        {icons.iconLeaderboard, &actions.showLeaderboard},
        {icons.iconAchievement, &actions.showAchievements},
    }};
    for (int32_t i = 0; i < COUNT; ++i) {
        _buttons[i] = &tree.addButton((i - 2) * bw, made[i].first, std::move(*made[i].second), bw, tree.root());
    }
}

void ButtonBar::place(const ScreenLayout& layout) {
    const double bw = layout.buttonSpacing();
    for (int32_t i = 0; i < COUNT; ++i) {
        // With a spacing of 100 the positions run from -200 to 200.
        ScreenTree::placeButton(*_buttons[i], (i - 2) * bw, bw);
    }
}

void ButtonBar::showSound(bool on) {
    _buttons[1]->setTex(on ? _icons.iconSound : _icons.iconSoundOff);
}

void ButtonBar::showPaused(bool paused) {
    _buttons[2]->setTex(paused ? _icons.iconPlay : _icons.iconPause);
}
