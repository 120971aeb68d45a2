#pragma once

#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

// What a paused game shows over its dimmed picture: a large play icon on the screen centre,
// twice a bar button's size; touching it resumes the game as the pause button does.
class PausedOverlay {
public:
    // The picture behind a paused game keeps this share of its brightness.
    static constexpr double DIMMED_BRIGHTNESS = 0.35;

    PausedOverlay(ScreenTree& tree, const ScreenIcons& icons, const ScreenLayout& layout,
                  ScreenTree::Action resume);

    void place(const ScreenLayout& layout);
    bool visible() const { return _node.visible(); }
    void setVisible(bool visible) { _node.setVisible(visible); }

    QuadElement& playButton() const { return _play; }

private:
    QuadElement& _node;
    QuadElement& _play;
};
