/*
 * Groups two arrow buttons and a title under one node, so that visibility is set once for all
 * three. place() runs at construction and again for a new layout. showTitle() sets a bright
 * colour, which the title's drawing handler then eases back.
 */
#include "game/screens/DifficultySelector.h"

#include <utility>

#include "game/screens/ButtonEasing.h"

DifficultySelector::DifficultySelector(ScreenTree& tree, const ScreenIcons& icons, const ScreenLayout& layout,
                                       std::string_view title, ScreenTree::Action nextDifficulty,
                                       ScreenTree::Action prevDifficulty)
    : _uiDifficultySelect(tree.addNode(tree.root())),
      _next(tree.addButton(0, icons.iconNext, std::move(nextDifficulty), layout.buttonSide(),
                           _uiDifficultySelect)),
      _prev(tree.addButton(0, icons.iconPrev, std::move(prevDifficulty), layout.buttonSide(),
                           _uiDifficultySelect)),
      _uiDifficultyTitle(tree.addText(_uiDifficultySelect, title, layout.titleScale(), {1, 1, 1, 1})) {
    // Without this handler the flash set by showTitle() would not fade.
    _uiDifficultyTitle.addEventHandler(QuadElement::EVENT_ENTER_DRAWING, ButtonEasing::onButtonDrawing());
    place(layout);
}

// The root stands at +height/2, so subtracting half the height turns a y measured from the screen
// centre into one relative to the root: with height 800 and selectorY -300 the node gets -700, and
// 400 - 700 is -300.
void DifficultySelector::place(const ScreenLayout& layout) {
    // Its parent, the bar's root, stands on the stage's top edge.
    _uiDifficultySelect.setPosition(layout.safeCentreX(), layout.selectorY() - layout.height / 2);
    ScreenTree::placeButton(_next, layout.width / 3, layout.buttonSide());
    _next.centerOnParent(QuadElement::NaN, ARROW_DROP);
    ScreenTree::placeButton(_prev, -layout.width / 3, layout.buttonSide());
    _prev.centerOnParent(QuadElement::NaN, ARROW_DROP);
    _uiDifficultyTitle.setScale(layout.titleScale());
    _uiDifficultyTitle.centerOnParent(0, 0);
}

void DifficultySelector::showTitle(std::string_view title) {
    _uiDifficultyTitle.setText(title);
    _uiDifficultyTitle.setRGBAMul(TITLE_FLASH.r, TITLE_FLASH.g, TITLE_FLASH.b, TITLE_FLASH.a);
    // The new title may differ in width, so the old position would leave it off centre.
    _uiDifficultyTitle.centerOnParent(0, 0);
}
