/*
 * Creates five buttons on the tree's root, spreads them around the safe area's centre and swaps
 * two icons to follow the game's state. The tree is given the actions; this class keeps only
 * button pointers and a copy of the icons.
 */
#include "game/screens/ButtonBar.h"

#include <utility>

ButtonBar::ButtonBar(ScreenTree& tree, const ScreenIcons& icons, const ScreenLayout& layout, Actions actions)
    : _icons(icons) {
    // The order must match Index and the literal positions 1 and 2 used by showSound and
    // showPaused.
    std::array<std::pair<CTXTexture*, ScreenTree::Action*>, COUNT> made = {{
        {icons.iconFollowMe, &actions.toggleMedia},
        {icons.iconSound, &actions.toggleSound},
        {icons.iconPause, &actions.togglePause},
        {icons.iconLeaderboard, &actions.showLeaderboard},
        {icons.iconAchievement, &actions.showAchievements},
    }};
    for (int32_t i = 0; i < COUNT; ++i) {
        _buttons[i] =
            &tree.addButton(0, made[i].first, std::move(*made[i].second), layout.buttonSide(), tree.root());
    }
    place(layout);
}

void ButtonBar::place(const ScreenLayout& layout) {
    const double bw = layout.buttonSpacing();
    for (int32_t i = 0; i < COUNT; ++i) {
        QuadElement& button = *_buttons[i];
        // Button 2 sits on the centre; a spacing of 100 puts the outer ones 200 to either side.
        ScreenTree::placeButton(button, layout.safeCentreX() + (i - 2) * bw, layout.buttonSide());
        button.setY(button.y() - layout.insets.top);
    }
}

void ButtonBar::showSound(bool on) { _buttons[1]->setTex(on ? _icons.iconSound : _icons.iconSoundOff); }

void ButtonBar::showPaused(bool paused) { _buttons[2]->setTex(paused ? _icons.iconPlay : _icons.iconPause); }
