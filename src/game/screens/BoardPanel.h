#pragma once

#include <string_view>

#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

// The in-game leaderboard or achievements: lines of text centred on the screen centre, at the
// scale of the other panels' texts, and smaller where they would not fit between the button bar
// and the bottom edge. Hidden while it has no text.
class BoardPanel {
public:
    // Kept free above and below the text: the bar's buttons and a margin.
    static constexpr double MARGIN = 10;

    BoardPanel(ScreenTree& tree, const ScreenLayout& layout);

    void place(const ScreenLayout& layout);
    // A new text is laid out anew; the empty text hides the panel.
    void show(std::string_view text);
    bool visible() const { return _node.visible(); }

    QuadElementBFText& text() const { return _text; }

private:
    void fit();

    QuadElement& _node;
    QuadElementBFText& _text;
    ScreenLayout _layout;
};
