/*
 * Ties the game and its screens together in both directions. The owner drives the screens through
 * screens(), while the screens hold this object as their ScreenGame and call back through the
 * overridden methods to read state and run actions. The images live here too, because the screens
 * use them for as long as they exist.
 */
#pragma once

#include "game/HighScores.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenGame.h"
#include "game/screens/ScreenImages.h"

class Game;

// The game's interface: its images and font, the screens, and the game as the screens see it.
class GameInterface : public ScreenGame {
public:
    // Built inside the game's constructor, before its first game starts.
    explicit GameInterface(Game& game);

    GameScreens& screens() { return _screens; }
    const GameScreens& screens() const { return _screens; }

    double remainingTime() const override;
    int32_t score() const override;
    double timeBonus() const override;
    bool isModeLocked() const override;
    bool isPaused() const override;
    bool isInBackground() const override;
    bool isSoundOn() const override;
    double restartTimeout() const override;
    double flashFactor() const override;
    int32_t lastHighScorePlace() const override;
    std::size_t highScoreCount() const override;
    HighScore highScore(std::size_t place) const override;
    std::string_view globalScores() const override;
    bool isMediaPanelVisible() const override;
    bool isRatePanelVisible() const override;
    std::string_view boardPanelText() const override;
    std::string_view unlockNotice() const override;

    void togglePause() override;
    void toggleMedia() override;
    void toggleSound() override;
    void showLeaderboard() override;
    void showAchievements() override;
    void closeBoardPanel() override;
    void followTwitter() override;
    void followGPlus() override;
    void onSFXLinkClick() override;
    void onRateYes() override;
    void onRateLater() override;
    void onRateNo() override;
    void nextDifficulty() override;
    void prevDifficulty() override;

private:
    const HighScores::Table& table() const;

    // Held by reference, so the game must outlive this object.
    Game& _game;
    // Must stay declared before _screens: members are initialised in this order, and _screens is
    // given the icons and the font. Destruction runs in reverse, so the textures are still there
    // while the screens are torn down.
    ScreenImages _images;
    // GameScreens cannot be copied, which makes this class uncopyable as well.
    GameScreens _screens;
};
