/*
 * Shows a block of text centred in the safe area, shrunk when it is too tall. Both a new layout
 * and a changed text end in fit, which measures and centres again.
 */
#include "game/screens/BoardPanel.h"

#include <algorithm>

BoardPanel::BoardPanel(ScreenTree& tree, const ScreenLayout& layout)
    : _node(tree.addNode(tree.root())), _text(tree.addText(_node, "", layout.textScale())), _layout(layout) {
    _node.setVisible(false);
    place(layout);
}

void BoardPanel::place(const ScreenLayout& layout) {
    _layout = layout;
    // The tree's y runs from the screen's top edge; the panel stands in the safe area's middle.
    _node.setPosition(layout.safeCentreX(), (layout.safeTop() + layout.safeBottom()) / 2 - layout.height / 2);
    fit();
}

void BoardPanel::show(std::string_view text) {
    _node.setVisible(!text.empty());
    if (text == _text.text()) return;
    _text.setText(text);
    fit();
}

void BoardPanel::fit() {
    const double room = _layout.safeTop() - _layout.safeBottom() - 2 * (_layout.buttonSide() + MARGIN);
    // Measured at scale 1 first: a height of 1200 in a room of 600 limits the scale to 0.5.
    // Centring comes last because it uses the scaled size.
    _text.setScale(1);
    const double fullHeight = _text.height();
    _text.setScale(fullHeight > 0 ? std::min(_layout.textScale(), room / fullHeight) : _layout.textScale());
    _text.setPosition(-_text.width() / 2, -_text.height() / 2);
}
