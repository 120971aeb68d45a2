#pragma once

#include <string_view>

#include "game/screens/BoardPanel.h"
#include "game/screens/ButtonBar.h"
#include "game/screens/CreditsPanel.h"
#include "game/screens/DifficultySelector.h"
#include "game/screens/PausedOverlay.h"
#include "game/screens/RatePanel.h"
#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTree.h"
#include "game/screens/StatusText.h"
#include "game/screens/UnlockNotice.h"

class BitmapFont;
class Camera;
class ScreenGame;
class Text;

// The interface around the play field: the button bar, the difficulty selector, the status text,
// and the credits and rate panels. It shows the game's state, draws after the play field, hands a
// touch that begins on a button to the button's action, and places everything anew when the
// screen's size changes.
class GameScreens {
public:
    GameScreens(ScreenGame& game, const ScreenIcons& icons, const BitmapFont& font, const Text& t,
                std::string_view modeTitle);
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // The mode changed: its title, and both the title and the status text flashed.
    void updateDifficultyUI(std::string_view modeTitle);
    // All three live circles held in a locked mode.
    void flashLocked() { _status.flash(StatusText::LOCKED_FLASH); }
    // The status text while time is left, and after game over.
    void showRunningText();
    void showGameOverText();

    // The frame's interface, after the play field, in this order: the status text drawn; the
    // action of the button a touch began on in this frame (false when no button with an action
    // was hit); the tree drawn.
    void drawStatusText(const Camera& camera);
    bool runButtonUnderTouch(const Camera& camera);
    void drawInterfaceTree(const Camera& camera);

    const ScreenLayout& layout() const { return _layout; }
    QuadElement& root() { return _tree.root(); }
    const ButtonBar& bar() const { return _bar; }
    const DifficultySelector& selector() const { return _selector; }
    const StatusText& status() const { return _status; }
    const CreditsPanel& credits() const { return _credits; }
    const RatePanel& rate() const { return _rate; }
    const PausedOverlay& paused() const { return _paused; }
    const BoardPanel& board() const { return _board; }
    const UnlockNotice& notice() const { return _notice; }
    // The play field's brightness: dimmed behind a paused game or one in the background.
    double fieldBrightness() const;

private:
    using GameAction = void (ScreenGame::*)();
    // The game's actions ignore the node they were given.
    ScreenTree::Action action(GameAction act);

    // Places everything anew when the screen is not the one it was laid out for.
    void followScreenSize();
    // Panels, status text and icons as the game's state has them now.
    void showGameState();
    // Once a frame, before the status text: what a touch's action or restart changes later in
    // the frame shows from the next frame on.
    void showSelector();
    // While a board panel is open, a touch on it keeps it, one on its bar buttons runs them, and
    // any other closes it and does nothing else.
    bool touchWithBoardOpen(QuadElement* hit);

    ScreenGame& _game;
    ScreenLayout _layout;
    ScreenTree _tree;
    ButtonBar _bar;
    DifficultySelector _selector;
    StatusText _status;
    CreditsPanel _credits;
    RatePanel _rate;
    PausedOverlay _paused;
    BoardPanel _board;
    UnlockNotice _notice;
    M44 _identity;
};
