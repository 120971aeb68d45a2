#include "game/screens/UnlockNotice.h"

#include <algorithm>

UnlockNotice::UnlockNotice(ScreenTree& tree, const ScreenLayout& layout)
    : _node(tree.addNode(tree.root())), _text(tree.addText(_node, "", layout.textScale(), COLOR)) {
    _text.pickingMask = 0;
    _node.setVisible(false);
    place(layout);
}

void UnlockNotice::place(const ScreenLayout& layout) {
    _ownY = -11 * layout.height / 12;
    _node.setPosition(0, _ownY);
    _text.setScale(layout.textScale());
    _text.centerOnParent(0, 0);
}

void UnlockNotice::show(std::string_view text) {
    _node.setVisible(!text.empty());
    if (text == _text.text()) return;
    _text.setText(text);
    _text.centerOnParent(0, 0);
}

void UnlockNotice::keepBelow(double above) {
    _node.setY(std::min(_ownY, above - GAP - _text.height() / 2));
}
