/*
 * Makes the nodes of the interface, hangs them under a parent and ties touchable ones to
 * callbacks. Each add method gets its node from make, which puts it in _nodes, so parents hold
 * only references. Nothing is taken out of that list, and returned references stay good for the
 * tree's life. Actions live apart from the nodes, in a map keyed by node address that setAction
 * fills and runAction searches.
 */
#include "game/screens/ScreenTree.h"

#include <algorithm>
#include <utility>

#include "game/screens/ButtonEasing.h"
#include "orvik/gui/BitmapFont.h"

ScreenTree::ScreenTree(const BitmapFont& font) : _font(font) {}

template <class Node, class... Args>
Node& ScreenTree::make(Args&&... args) {
    auto made = std::make_unique<Node>(std::forward<Args>(args)...);
    // Taken before the move, which leaves `made` null. The node itself stays put on the heap when
    // the vector grows.
    Node& node = *made;
    _nodes.push_back(std::move(made));
    return node;
}

QuadElement& ScreenTree::addNode(QuadElement& parent) {
    QuadElement& node = make<QuadElement>();
    parent.addChild(node);
    return node;
}

QuadElementBFText& ScreenTree::addText(QuadElement& parent, std::string_view text, double scale,
                                       QuadElement::Color color) {
    QuadElementBFText& node = make<QuadElementBFText>(text, BitmapFont::ALIGN_CENTER, &_font, scale);
    node.setRGBAMul(color.r, color.g, color.b, color.a);
    parent.addChild(node);
    return node;
}

QuadElement& ScreenTree::addButton(double x, CTXTexture* icon, Action callback, double side,
                                   QuadElement& parent) {
    QuadElement& button = make<QuadElement>();
    button.setTexture(icon, icon != nullptr).setIsPremultiplied(true);
    const QuadElement::Color rest = ButtonEasing::BUTTON_REST;
    button.setRGBAMul(rest.r, rest.g, rest.b, rest.a);
    placeButton(button, x, side);
    addButtonHandlers(button);
    parent.addChild(button);
    setAction(button, std::move(callback));
    return button;
}

QuadElement& ScreenTree::addTextButton(QuadElement& parent, CTXTexture* face, std::string_view title,
                                       double x, double y, Action callback, double scale) {
    QuadElement& button = make<QuadElement>();
    button.setTexture(face);
    parent.addChild(button);
    const QuadElement::Color rest = TEXT_BUTTON_REST;
    button.setRGBAMul(rest.r, rest.g, rest.b, rest.a);
    QuadElementBFText& label = make<QuadElementBFText>(title, BitmapFont::ALIGN_CENTER, &_font, LABEL_SCALE);
    label.pickingMask = 0;
    button.addChild(label);
    // Has to follow addChild, because the placing looks the label up as child 0.
    placeTextButton(button, x, y, scale);
    addButtonHandlers(button);
    setAction(button, std::move(callback));
    return button;
}

void ScreenTree::placeButton(QuadElement& button, double x, double side) {
    // The position is the lower left corner: side 80 at x 100 gives (60, -80), so the top edge
    // lies on the parent's origin.
    button.setSize(side, side).setPosition(x - side / 2, -side);
}

// The label is the button's only child.
void ScreenTree::placeTextButton(QuadElement& button, double x, double y, double scale) {
    // At scale 0.5 with x and y 0 the button is 65 x 50 at (-32.5, -70), its top 20 below y.
    const double width = TEXT_BUTTON_WIDTH * scale;
    const double height = TEXT_BUTTON_HEIGHT * scale;
    button.setSize(width, height).setPosition(x - width / 2, y - height - TEXT_BUTTON_GAP * scale);
    // The cast is unchecked, so pass only buttons made by addTextButton; an icon button has no
    // label.
    auto& label = static_cast<QuadElementBFText&>(button.getChild(0));
    label.setScale(LABEL_SCALE * scale);
    label.centerOnParent(0, LABEL_RAISE * scale);
}

void ScreenTree::addButtonHandlers(QuadElement& button) {
    button.addEventHandler(QuadElement::PICK_STATUS_MOUSE_PRESSED, &ButtonEasing::onButtonPressed);
    button.addEventHandler(QuadElement::EVENT_ENTER_DRAWING, ButtonEasing::onButtonDrawing());
}

void ScreenTree::setAction(const QuadElement& node, Action action) {
    // A second call for the same node replaces its action.
    _uiCallbacks[&node] = std::move(action);
}

bool ScreenTree::runAction(QuadElement* node) {
    const auto found = _uiCallbacks.find(node);
    if (found == _uiCallbacks.end()) return false;
    // Called in place, not from a copy, so an action must not replace its own entry while it runs.
    // It may add entries for other nodes, since a rehash does not move the map's elements.
    found->second(*node);
    return true;
}
