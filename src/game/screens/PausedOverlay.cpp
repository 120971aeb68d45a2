/*
 * Puts one oversized resume button on a node in the middle of the safe area, hidden until
 * setVisible() shows it.
 */
#include "game/screens/PausedOverlay.h"

#include <algorithm>
#include <utility>

PausedOverlay::PausedOverlay(ScreenTree& tree, const ScreenIcons& icons, const ScreenLayout& layout,
                             ScreenTree::Action resume)
    : _node(tree.addNode(tree.root())),
      _play(tree.addButton(0, icons.iconPlay, std::move(resume), layout.buttonSide(), _node)) {
    _node.setVisible(false);
    place(layout);
}

void PausedOverlay::place(const ScreenLayout& layout) {
    const double side = 2 * layout.buttonSide();
    // With safeTop 360, safeBottom -400 and height 800 the middle is -20, so the node gets -420.
    _node.setPosition(layout.safeCentreX(), (layout.safeTop() + layout.safeBottom()) / 2 - layout.height / 2);
    _play.setSize(side, side).setPosition(-side / 2, -side / 2);
}
