#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvik/gui/QuadElement.h"
#include "orvik/gui/QuadElementBFText.h"

class BitmapFont;
class CTXTexture;

// The interface tree under its root, the top bar `_uiBarTop`: it owns every node, makes the icon
// buttons, text buttons and texts the screens are built of, and keeps the action of each
// touchable node.
class ScreenTree {
public:
    // An action takes the touched node.
    using Action = std::function<void(QuadElement&)>;

    static constexpr double TEXT_BUTTON_WIDTH = 130;
    static constexpr double TEXT_BUTTON_HEIGHT = 100;
    static constexpr double TEXT_BUTTON_GAP = 40;
    static constexpr double LABEL_SCALE = 0.4;
    static constexpr double LABEL_RAISE = 4;
    static constexpr QuadElement::Color TEXT_BUTTON_REST{1.4, 1.4, 1, 1};
    static constexpr QuadElement::Color PANEL_TEXT_COLOR{0.95, 0.97, 2, 1};

    explicit ScreenTree(const BitmapFont& font);
    ScreenTree(const ScreenTree&) = delete;
    ScreenTree& operator=(const ScreenTree&) = delete;

    QuadElement& root() { return _uiBarTop; }
    const BitmapFont& font() const { return _font; }

    // A zero-size node, the last child of the parent.
    QuadElement& addNode(QuadElement& parent);
    // A centred text in the game font, the last child of the parent.
    QuadElementBFText& addText(QuadElement& parent, std::string_view text, double scale,
                               QuadElement::Color color = PANEL_TEXT_COLOR);
    // An icon button centred on x, hanging below the parent's origin, `side` square;
    // it flashes when pressed and eases back while drawn.
    QuadElement& addButton(double x, CTXTexture* icon, Action callback, double side, QuadElement& parent);
    // A text button with its label on the face, its top `TEXT_BUTTON_GAP` below y, centred on x,
    // every size times `scale`. Presses on the label go to the button.
    QuadElement& addTextButton(QuadElement& parent, CTXTexture* face, std::string_view title, double x,
                               double y, Action callback, double scale);
    static void placeButton(QuadElement& button, double x, double side);
    static void placeTextButton(QuadElement& button, double x, double y, double scale);

    void setAction(const QuadElement& node, Action action);
    // Runs the action of the node, if it has one; false if not.
    bool runAction(QuadElement* node);

private:
    static void addButtonHandlers(QuadElement& button);
    template <class Node, class... Args>
    Node& make(Args&&... args);

    const BitmapFont& _font;
    QuadElement _uiBarTop;
    std::vector<std::unique_ptr<QuadElement>> _nodes;
    std::unordered_map<const QuadElement*, Action> _uiCallbacks;
};
