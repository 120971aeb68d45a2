#pragma once

#include <functional>
#include <string_view>

#include "game/screens/ButtonBar.h"
#include "game/screens/CreditsPanel.h"
#include "game/screens/DifficultySelector.h"
#include "game/screens/RatePanel.h"
#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"
#include "game/screens/StatusText.h"

class BitmapFont;
class Camera;
class ScreenGame;
class Text;

namespace platform {
class AdExtension;
class Links;
}

// The interface around the play field: the button bar, the difficulty selector, the status text,
// the credits and rate panels and the ad banner's visibility. It draws after the play field, runs
// the action of the button a new touch begins on, and places everything anew when the screen's
// size changes.
class GameScreens {
public:
    struct Services {
        platform::Links& links;
        platform::AdExtension& ads;
        // An ad has been received, so the banner may be shown and hidden.
        std::function<bool()> isAdReceived;
    };

    GameScreens(ScreenGame& game, const ScreenIcons& icons, const BitmapFont& font, const Text& t,
                Services services, std::string_view modeTitle);
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // A new game: sound and pause icons, rate panel hidden, ad banner shown.
    void onInit();
    // After a good game: the rate panel, in place of the ad banner.
    void offerRating();
    // The mode changed: its title, and both the title and the status text flashed.
    void updateDifficultyUI(std::string_view modeTitle);
    // All three live circles held in a locked mode.
    void flashLocked() { _status.flash(StatusText::LOCKED_FLASH); }
    // Sets the status text after this frame's rules.
    void updateStatusText();
    // Draws the status text, runs the action of a button that a touch begins on (else, if wanted,
    // restarts the game), and draws the tree.
    void drawAndDispatch(const Camera& camera, bool restartWanted);

    // While the credits panel is shown the play field is not drawn.
    bool isMediaPanelVisible() const { return _credits.visible(); }
    bool isRatePanelVisible() const { return _rate.visible(); }

    // Interface actions, each taking the touched node.
    void toggleMedia(QuadElement& el);
    void followTwitter(QuadElement& el);
    void followGPlus(QuadElement& el);
    void onSFXLinkClick(QuadElement& el);
    void onRateYes(QuadElement& el);
    void onRateLater(QuadElement& el);
    void onRateNo(QuadElement& el);

    const ScreenLayout& layout() const { return _layout; }
    QuadElement& root() { return _tree.root(); }
    ButtonBar& bar() { return _bar; }
    DifficultySelector& selector() { return _selector; }
    StatusText& status() { return _status; }
    CreditsPanel& credits() { return _credits; }
    RatePanel& rate() { return _rate; }

private:
    using Handler = void (GameScreens::*)(QuadElement&);
    ScreenTree::Action action(Handler handler);
    ScreenTree::Action gameAction(void (ScreenGame::*act)());

    // Places everything anew when the screen is not the one it was laid out for.
    void followScreenSize();
    void dispatchTouch(const Camera& camera, bool restartWanted);
    void hideRatePanel();
    void setBannerVisible(bool visible);

    ScreenGame& _game;
    Services _services;
    ScreenLayout _layout;
    ScreenTree _tree;
    ButtonBar _bar;
    DifficultySelector _selector;
    StatusText _status;
    CreditsPanel _credits;
    RatePanel _rate;
    M44 _identity;
};
