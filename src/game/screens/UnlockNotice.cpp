/*
 * Keeps a one-line notice near the screen's foot, working in the root's units, where the top edge
 * is 0. place finds its own height, show sets text and visibility, and keepBelow then lowers or
 * hides it.
 */
#include "game/screens/UnlockNotice.h"

#include <algorithm>

UnlockNotice::UnlockNotice(ScreenTree& tree, const ScreenLayout& layout)
    : _node(tree.addNode(tree.root())), _text(tree.addText(_node, "", layout.textScale(), COLOR)) {
    _text.pickingMask = 0;
    _node.setVisible(false);
    place(layout);
}

void UnlockNotice::place(const ScreenLayout& layout) {
    _text.setScale(layout.textScale());
    // A twelfth of the height above the bottom edge, and inside the safe area.
    _ownY = std::max(-11 * layout.height / 12,
                     layout.safeBottom() + GAP + _text.height() / 2 - layout.height / 2);
    // On a height of 960 without insets and a text 40 high, _ownY is the larger of -880 and -934.
    _node.setPosition(layout.safeCentreX(), _ownY);
    _safeBottom = layout.safeBottom() - layout.height / 2;
    _text.centerOnParent(0, 0);
}

void UnlockNotice::show(std::string_view text) {
    // Set before the early return, because keepBelow may have hidden the node while the text
    // stayed the same.
    _node.setVisible(!text.empty());
    if (text == _text.text()) return;
    _text.setText(text);
    _text.centerOnParent(0, 0);
}

void UnlockNotice::keepBelow(double above) {
    // Starts from _ownY each time, so the notice rises again once there is room.
    const double y = std::min(_ownY, above - GAP - _text.height() / 2);
    _node.setY(y);
    if (y - _text.height() / 2 < _safeBottom) _node.setVisible(false);
}
