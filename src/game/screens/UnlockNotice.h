#pragma once

#include <string_view>

#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

// A short line near the bottom edge, a twelfth of the screen's height above it, that tells of a
// mode or an achievement just unlocked; lower where the rate panel's buttons reach down there, and
// left out where no room is left below them. Touches pass through it. Hidden while it has no text.
class UnlockNotice {
public:
    static constexpr QuadElement::Color COLOR{2.5, 2, 1, 1};
    // Between whatever stands above it and its top.
    static constexpr double GAP = 6;

    UnlockNotice(ScreenTree& tree, const ScreenLayout& layout);

    void place(const ScreenLayout& layout);
    // Its top no higher than `above` (in the root's units: 0 at the top edge, y up) less the gap;
    // hidden when that leaves the safe area. Called after show.
    void keepBelow(double above);
    void show(std::string_view text);
    bool visible() const { return _node.visible(); }

    QuadElementBFText& text() const { return _text; }

private:
    QuadElement& _node;
    double _ownY = 0;
    double _safeBottom = 0;
    QuadElementBFText& _text;
};
