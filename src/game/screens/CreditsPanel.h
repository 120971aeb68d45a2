#pragma once

#include <string_view>

#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"

class Text;

// The credits on the screen centre: the credits text standing on it, the two follow buttons
// hanging below it and the sound-credits link further down. Hidden at start.
class CreditsPanel {
public:
    // The sound-credits text's lower edge lies this many of its own heights, and a half, below the
    // centre.
    static constexpr double LINK_DROP = 4;

    struct Actions {
        ScreenTree::Action followTwitter;
        ScreenTree::Action followGPlus;
        ScreenTree::Action onSFXLinkClick;
    };

    CreditsPanel(ScreenTree& tree, const ScreenIcons& icons, const Text& t, const ScreenLayout& layout,
                 Actions actions);

    void place(const ScreenLayout& layout);
    bool visible() const { return _uiMediaPanel.visible(); }
    void setVisible(bool visible) { _uiMediaPanel.setVisible(visible); }

    QuadElement& node() const { return _uiMediaPanel; }
    QuadElement& twitterButton() const { return _twitter; }
    QuadElement& gplusButton() const { return _gplus; }
    QuadElementBFText& creditsText() const { return _credits; }
    QuadElementBFText& soundsLink() const { return _sounds; }

private:
    QuadElement& _uiMediaPanel;
    QuadElementBFText& _credits;
    QuadElement& _twitter;
    QuadElement& _gplus;
    QuadElementBFText& _sounds;
};
