/*
 * Runs the interface in three steps per frame: drawStatusText() adapts to the screen size,
 * refreshes the panels from the game and draws the status text; runButtonUnderTouch() handles a
 * new touch; drawInterfaceTree() refreshes again, since that touch may have changed the game, and
 * draws the tree. The panels share one tree, while the status text stands outside it and is placed
 * and drawn separately.
 */
#include "game/screens/GameScreens.h"

#include "game/screens/ScreenGame.h"
#include "orvik/CTX.h"
#include "orvik/Camera.h"
#include "orvik/math/Ray.h"

// The layout and the tree come before the panels, which are built from them. Calling action() this
// early is fine, because its lambda reads _game only when it runs.
GameScreens::GameScreens(ScreenGame& game, const ScreenIcons& icons, const BitmapFont& font, const Text& t,
                         std::string_view modeTitle)
    : _game(game), _layout(ScreenLayout::current()), _tree(font),
      _bar(_tree, icons, _layout,
           {action(&ScreenGame::toggleMedia), action(&ScreenGame::toggleSound),
            action(&ScreenGame::togglePause), action(&ScreenGame::showLeaderboard),
            action(&ScreenGame::showAchievements)}),
      _selector(_tree, icons, _layout, modeTitle, action(&ScreenGame::nextDifficulty),
                action(&ScreenGame::prevDifficulty)),
      _status(font, t, _layout),
      _credits(_tree, icons, t, _layout,
               {action(&ScreenGame::followTwitter), action(&ScreenGame::followGPlus),
                action(&ScreenGame::onSFXLinkClick)}),
      _rate(
          _tree, icons, t, _layout,
          {action(&ScreenGame::onRateYes), action(&ScreenGame::onRateLater), action(&ScreenGame::onRateNo)}),
      _paused(_tree, icons, _layout, action(&ScreenGame::togglePause)), _board(_tree, _layout),
      _notice(_tree, _layout) {}

// The lambda captures this, so the object has to stay where it is; the deleted copy operations see
// to that.
ScreenTree::Action GameScreens::action(GameAction act) {
    return [this, act](QuadElement&) { (_game.*act)(); };
}

void GameScreens::updateDifficultyUI(std::string_view modeTitle) {
    _selector.showTitle(modeTitle);
    _status.flash(StatusText::MODE_FLASH);
}

void GameScreens::showRunningText() { _status.showRunning(_game, CTX::ctx().input().touchIdList().size()); }

void GameScreens::showGameOverText() { _status.showGameOver(_game, _game.isRatePanelVisible()); }

void GameScreens::drawStatusText(const Camera& camera) {
    // Comes first, because the limits computed below read the layout and the rate panel's top.
    followScreenSize();
    // Has to precede showSelector(), which reads the board panel's visibility set here.
    showGameState();
    showSelector();
    // A long game-over text in some languages would reach down into the rate panel.
    const double lowestBottom = _game.isRatePanelVisible() ? _rate.top() + StatusText::GAP_ABOVE_PANEL
                                                           : _layout.safeBottom() + ScreenLayout::GAP;
    _status.draw(_game, _layout, camera, lowestBottom);
    // The root sits on the top edge, y = +height/2, which is why panels such as the rate panel
    // subtract half the height in place().
    _tree.root().setPosition(0, CTX::ctx().height() / 2.0);
}

// The search finds the nodes where the previous frame drew them; the buttons it passes flash.
bool GameScreens::runButtonUnderTouch(const Camera& camera) {
    InputState& input = CTX::ctx().input();
    // Only the frame in which a touch begins counts, so holding a finger down does not run an
    // action again and again.
    if (!input.isTouched() || input.wasTouched()) return false;
    const V3& pos = input.getTouchPos();
    const Ray& ray = camera.getPickRay(pos.x, pos.y);
    QuadElement* hit = _tree.root().findTopQuadByRay(ray, QuadElement::PICK_STATUS_MOUSE_PRESSED);
    // An open board panel takes the touch before any ordinary button can.
    if (_board.visible()) return touchWithBoardOpen(hit);
    return _tree.runAction(hit);
}

bool GameScreens::touchWithBoardOpen(QuadElement* hit) {
    if (hit == &_bar.button(ButtonBar::LEADERBOARD) || hit == &_bar.button(ButtonBar::ACHIEVEMENTS)) {
        return _tree.runAction(hit);
    }
    // A null hit matches none of these addresses, so a touch beside everything closes the panel
    // too.
    if (hit != &_board.text()) _game.closeBoardPanel();
    // True even where no button ran, so that the touch counts as used.
    return true;
}

void GameScreens::drawInterfaceTree(const Camera& camera) {
    showGameState();
    _tree.root().draw(_identity, camera);
}

void GameScreens::followScreenSize() {
    const ScreenLayout now = ScreenLayout::current();
    // In a frame without a size change the work ends here.
    if (now == _layout) return;
    _layout = now;
    // Each component laid out by the screen size needs its call in this list; one left out would
    // keep its place from the old size.
    _bar.place(_layout);
    _selector.place(_layout);
    _status.place(_layout);
    _credits.place(_layout);
    _rate.place(_layout);
    _paused.place(_layout);
    _board.place(_layout);
    _notice.place(_layout);
}

double GameScreens::fieldBrightness() const {
    return _game.isPaused() || _game.isInBackground() ? PausedOverlay::DIMMED_BRIGHTNESS : 1;
}

void GameScreens::showGameState() {
    const bool media = _game.isMediaPanelVisible();
    // The board and the notice get their texts first, so that the visibility read below belongs to
    // the current text.
    _board.show(_game.boardPanelText());
    _notice.show(_game.unlockNotice());
    const bool board = _board.visible();
    _credits.setVisible(media);
    // The credits and the board panel both displace the status text and the play icon, but only
    // the board hides the rate panel. A paused game with the credits open thus shows no play icon.
    _status.node().setVisible(!media && !board);
    _rate.setVisible(_game.isRatePanelVisible() && !board);
    const QuadElement& rateButton = _rate.button(0);
    // The panel's y plus the button's own gives the limit in the root's coordinates; infinity
    // stands for no limit. The rate panel's visibility must already be set at this point.
    _notice.keepBelow(_rate.visible() ? _rate.node().y() + rateButton.y()
                                      : std::numeric_limits<double>::infinity());
    _bar.showSound(_game.isSoundOn());
    _bar.showPaused(_game.isPaused());
    // A game in the background that could not pause (before its first point, after its end)
    // shows the same still picture.
    _paused.setVisible((_game.isPaused() || _game.isInBackground()) && !media && !board);
}

void GameScreens::showSelector() {
    // The time check hides the selector after a game that ended with a score of 0.
    _selector.setVisible(_game.remainingTime() > 0 && _game.score() == 0 && !_game.isMediaPanelVisible() &&
                         !_board.visible());
}
