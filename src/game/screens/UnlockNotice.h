#pragma once

#include <string_view>

#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

// A short line near the bottom edge, a twelfth of the screen's height above it (below the rate
// panel), that tells of a mode or an achievement just unlocked; touches pass through it. Hidden
// while it has no text.
class UnlockNotice {
public:
    static constexpr QuadElement::Color COLOR{2.5, 2, 1, 1};

    UnlockNotice(ScreenTree& tree, const ScreenLayout& layout);

    void place(const ScreenLayout& layout);
    void show(std::string_view text);
    bool visible() const { return _node.visible(); }

    QuadElementBFText& text() const { return _text; }

private:
    QuadElement& _node;
    QuadElementBFText& _text;
};
