/*
 * Builds one node under the tree's root that carries two texts and two icon buttons, and lays them
 * out relative to that node, so that moving or hiding it acts on the whole group.
 */
#include "game/screens/CreditsPanel.h"

#include <utility>

#include "game/Text.h"

CreditsPanel::CreditsPanel(ScreenTree& tree, const ScreenIcons& icons, const Text& t,
                           const ScreenLayout& layout, Actions actions)
    : _uiMediaPanel(tree.addNode(tree.root())),
      _credits(tree.addText(_uiMediaPanel, t.credits, layout.textScale())),
      _twitter(tree.addButton(0, icons.iconFollowMe, std::move(actions.followTwitter), layout.buttonSide(),
                              _uiMediaPanel)),
      _gplus(tree.addButton(0, icons.iconGPlus, std::move(actions.followGPlus), layout.buttonSide(),
                            _uiMediaPanel)),
      _sounds(tree.addText(_uiMediaPanel, t.soundsBySFX, layout.textScale())) {
    tree.setAction(_sounds, std::move(actions.onSFXLinkClick));
    _uiMediaPanel.setVisible(false);
    place(layout);
}

void CreditsPanel::place(const ScreenLayout& layout) {
    const double bw = layout.buttonSide();
    _uiMediaPanel.setPosition(layout.safeCentreX(), -layout.height / 2);
    // The scale is set before the width is read, so that the centring uses the new size.
    _credits.setScale(layout.textScale());
    _credits.setPosition(-_credits.width() / 2, 0);
    ScreenTree::placeButton(_twitter, -bw / 2, bw);
    ScreenTree::placeButton(_gplus, bw / 2, bw);
    _sounds.setScale(layout.textScale());
    // A text 20 pixels high is centred 80 below the node, which puts its lower edge at -90.
    _sounds.centerOnParent(0, -LINK_DROP * _sounds.height());
}
