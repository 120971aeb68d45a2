#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace platform {

// The Android game service (Google Play Games): sign-in, leaderboards and achievements. Where
// none exists, isSupported() is false, isSignedIn() is false and the requests do nothing.
// Answers come later, between events, through the signals; a request never answers inside the
// call that made it.
class PlayGamesExtension {
public:
    // One leaderboard entry as the service gives it.
    struct Score {
        std::string displayRank;
        std::string displayScore;
        std::string playerId;
        std::string playerName;
        double rank = 0;
        double score = 0;
        double timestamp = 0; // milliseconds since the Unix epoch
    };

    // One of the player's achievements; state is one of the STATE_ values.
    struct Achievement {
        std::string id;
        std::string name;
        std::string description;
        int32_t state = STATE_HIDDEN;
    };

    static constexpr int32_t STATE_UNLOCKED = 0;
    static constexpr int32_t STATE_REVEALED = 1;
    static constexpr int32_t STATE_HIDDEN = 2;

    // The second argument of loadScores: the entries of today, of this week, of all time.
    static constexpr int32_t SPAN_DAILY = 0;
    static constexpr int32_t SPAN_WEEKLY = 1;
    static constexpr int32_t SPAN_ALL_TIME = 2;

    virtual ~PlayGamesExtension() = default;

    // The text is the service's reason: empty for a success.
    Signal<const std::string&> signInSucceeded;
    Signal<const std::string&> signInFailed;
    Signal<const std::string&> submitScoreFailed;
    Signal<const std::string&> loadScoresFailed;
    // The entries of the board, best first; none when the service sent no list.
    Signal<const std::optional<std::vector<Score>>&> loadScoresSucceeded;
    Signal<const std::vector<Achievement>&> loadAchievementsSucceeded;

    virtual bool isSupported() const = 0;
    // Makes the service's shared instance, which every request below needs.
    virtual void createInstance() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    virtual void submitScore(const std::string& leaderboardId, int32_t score) = 0;
    virtual void loadScores(const std::string& leaderboardId, int32_t span) = 0;
    virtual void loadAchievements() = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
    // The service's own screens, above the game.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
};

} // namespace platform
