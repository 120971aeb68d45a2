/*
 * Adapts the game to the interface through which the screens see it. The getters ask the game on
 * every call and the actions forward to it, so no game state is stored here that could go stale.
 * High scores take one more step through table(), which looks up the current mode each time.
 */
#include "game/screens/GameInterface.h"

#include "game/Game.h"

// The images are built first, because the screens take their icons and font from them. The screens
// also receive *this while it is still under construction, so their constructor must not ask for
// game state through it. The game's text and current difficulty are read here and must be ready by
// then.
GameInterface::GameInterface(Game& game)
    : _game(game), _screens(*this, _images.icons(), _images.font(), game.text(), game.currentDifficulty().title) {}

double GameInterface::remainingTime() const { return _game.time(); }
int32_t GameInterface::score() const { return _game.score(); }
double GameInterface::timeBonus() const { return _game.currentDifficulty().timeBonus; }
bool GameInterface::isModeLocked() const { return _game.difficultyLevelIsLocked(); }
bool GameInterface::isPaused() const { return _game.isPaused(); }
bool GameInterface::isInBackground() const { return _game.isInBackground(); }
bool GameInterface::isSoundOn() const { return _game.isSoundOn(); }
double GameInterface::restartTimeout() const { return _game.restartTimeout(); }
double GameInterface::flashFactor() const { return _game.flashFactor(); }
int32_t GameInterface::lastHighScorePlace() const { return _game.lastHighScorePlace(); }
std::size_t GameInterface::highScoreCount() const { return table().size(); }

// The place is an index into the current mode's table and must be below highScoreCount(); a change
// of mode between the two calls switches the table. The result holds plain numbers and stays valid
// when the table changes later.
ScreenGame::HighScore GameInterface::highScore(std::size_t place) const {
    const ScoreTrack& entry = *table().at(place);
    return {entry.creationTimeStamp(), entry.currentScore()};
}

std::string_view GameInterface::globalScores() const { return _game.getGlobalScores(); }
bool GameInterface::isMediaPanelVisible() const { return _game.isMediaPanelVisible(); }
bool GameInterface::isRatePanelVisible() const { return _game.isRatePanelVisible(); }
// A string_view owns no characters; GameScreens hands it straight to the board panel instead of
// keeping it.
std::string_view GameInterface::boardPanelText() const { return _game.boardPanelText(); }
std::string_view GameInterface::unlockNotice() const { return _game.unlockNotice(); }

void GameInterface::togglePause() { _game.togglePause(); }
void GameInterface::toggleMedia() { _game.toggleMedia(); }
void GameInterface::toggleSound() { _game.toggleSound(); }
void GameInterface::showLeaderboard() { _game.showLeaderboard(); }
void GameInterface::showAchievements() { _game.showAchievements(); }
void GameInterface::closeBoardPanel() { _game.closeBoardPanel(); }
void GameInterface::followTwitter() { _game.followTwitter(); }
void GameInterface::followGPlus() { _game.followGPlus(); }
void GameInterface::onSFXLinkClick() { _game.onSFXLinkClick(); }
void GameInterface::onRateYes() { _game.onRateYes(); }
void GameInterface::onRateLater() { _game.onRateLater(); }
void GameInterface::onRateNo() { _game.onRateNo(); }
void GameInterface::nextDifficulty() { _game.nextDifficulty(); }
void GameInterface::prevDifficulty() { _game.prevDifficulty(); }

// The table of the current mode.
const HighScores::Table& GameInterface::table() const {
    return _game.highScores().table(_game.currentDifficultyIndex());
}
