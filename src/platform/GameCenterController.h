#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace platform {

// The controller of the iOS game service (Game Center), made by GameCenterExtension: player
// authentication, leaderboards and achievements. Answers come later, between events, through
// the signals; a request never answers inside the call that made it.
class GameCenterController {
public:
    enum class PlayerScope { Global, FriendsOnly };
    enum class TimeScope { Today, Week, AllTime };

    // One leaderboard entry as the service gives it.
    struct Score {
        std::string playerId;
        std::string playerAlias;
        int32_t rank = 0;
        int64_t value = 0;
        std::string formattedValue;
        std::chrono::system_clock::time_point date;
    };

    virtual ~GameCenterController() = default;

    Signal<> playerAuthenticated;
    // The texts are the events' text forms: what happened and why.
    Signal<const std::string&> playerNotAuthenticated;
    Signal<const std::string&> authenticationChanged;
    Signal<> leaderboardViewClosed;
    Signal<const std::vector<Score>&> scoresLoaded;
    Signal<const std::string&> scoresFailed;
    Signal<> scoreSubmitted;
    Signal<const std::string&> scoreSubmissionFailed;

    virtual bool isPlayerAuthenticated() const = 0;
    virtual void authenticatePlayer() = 0;
    virtual void submitScore(int32_t score, const std::string& leaderboardId) = 0;
    // Up to maxEntries entries of the board, best first; playerIds, when given, keeps only those players.
    virtual void requestScores(const std::string& leaderboardId, PlayerScope playerScope, TimeScope timeScope,
                               int32_t maxEntries,
                               const std::optional<std::vector<std::string>>& playerIds) = 0;
    virtual void requestAchievements() = 0;
    virtual void reportAchievement(const std::string& achievementId, double percentComplete) = 0;
    // The service's own screens, above the game.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
};

} // namespace platform
