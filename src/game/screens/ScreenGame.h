#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the screens read of the game and the actions they run on it. The game keeps every state
// (panels shown, paused, sound); the screens show it and hand touches on to these actions.
class ScreenGame {
public:
    // One entry of the current mode's local high-score table.
    struct HighScore {
        // Milliseconds since the Unix epoch (UTC).
        double creationTimeStamp;
        int32_t score;
    };

    virtual ~ScreenGame() = default;

    // Remaining time in milliseconds; 0 once the game is over.
    virtual double remainingTime() const = 0;
    virtual int32_t score() const = 0;
    // The current mode's time bonus in milliseconds.
    virtual double timeBonus() const = 0;
    virtual bool isModeLocked() const = 0;
    virtual bool isPaused() const = 0;
    // The application is in the background: its last picture stays, dimmed.
    virtual bool isInBackground() const = 0;
    virtual bool isSoundOn() const = 0;
    // Milliseconds before a touch may start a new game.
    virtual double restartTimeout() const = 0;
    // Flash strength after this frame's decay and bonus.
    virtual double flashFactor() const = 0;
    // Place of the last finished game in its table, -1 if it did not enter.
    virtual int32_t lastHighScorePlace() const = 0;
    // The current mode's table, best first.
    virtual std::size_t highScoreCount() const = 0;
    virtual HighScore highScore(std::size_t place) const = 0;
    // Today's global scores of the mode, as the game-over screen shows them.
    virtual std::string_view globalScores() const = 0;
    virtual bool isMediaPanelVisible() const = 0;
    virtual bool isRatePanelVisible() const = 0;
    // The text of the open leaderboard or achievements panel; empty while none is open.
    virtual std::string_view boardPanelText() const = 0;
    // A short notice of a mode or an achievement just unlocked; empty while there is none.
    virtual std::string_view unlockNotice() const = 0;

    virtual void togglePause() = 0;
    virtual void toggleMedia() = 0;
    virtual void toggleSound() = 0;
    virtual void showLeaderboard() = 0;
    virtual void showAchievements() = 0;
    virtual void closeBoardPanel() = 0;
    virtual void followTwitter() = 0;
    virtual void followGPlus() = 0;
    virtual void onSFXLinkClick() = 0;
    virtual void onRateYes() = 0;
    virtual void onRateLater() = 0;
    virtual void onRateNo() = 0;
    virtual void nextDifficulty() = 0;
    virtual void prevDifficulty() = 0;
};
