#pragma once

// SimulatedGameCenter implements the iOS game-service extension (platform/GameCenterExtension.h)
// and its one controller (platform/GameCenterController.h) as a simulated Game Center for demos
// and tests; it talks to no real service. It reports itself supported; the player is not
// authenticated at start and is authenticated by the answer to authenticatePlayer. Every request
// is answered a few frames later through SimulatedGameService, which also keeps the leaderboards
// and achievements in the store "simulated-game-center". Answers with the failures set: a failed
// authentication, a failed submission (the score is not kept), a failed score load. The
// simulation keeps only the scores of the day for all players: the scopes asked for do not
// narrow it. Achievements count as unlocked when reported 100 percent complete; the achievement
// request has no answer (the controller has no event for it). Requests made while the player
// is not authenticated fail as a failure of their kind would. The screens are written to the
// debug output; the leaderboard screen reports its closing a few frames later. Dependencies: none.

#include "platform/GameCenterExtension.h"
#include "platform/sim/SimulatedGameService.h"

namespace platform {

class SimulatedGameCenter final : public GameCenterExtension, public GameCenterController {
public:
    static constexpr const char* STORE_NAME = "simulated-game-center";
    static constexpr const char* AUTHENTICATION_FAILURE = "simulated authentication failure";
    static constexpr const char* SUBMIT_FAILURE = "simulated submit failure";
    static constexpr const char* LOAD_FAILURE = "simulated load failure";
    static constexpr const char* NOT_AUTHENTICATED = "player not authenticated";
    static constexpr const char* AUTHENTICATED = "player authenticated";

    SimulatedGameCenter(const SimulatedGameService::Context& context, SimulatedServiceFailures failures);

    SimulatedGameService& service() { return _service; }

    // The extension.
    bool isSupported() const override { return true; }
    GameCenterController& controller() override { return *this; }

    // The controller.
    bool isPlayerAuthenticated() const override { return _authenticated; }
    void authenticatePlayer() override;
    void submitScore(int32_t score, const std::string& leaderboardId) override;
    void requestScores(const std::string& leaderboardId, PlayerScope playerScope, TimeScope timeScope,
                       int32_t maxEntries, const std::optional<std::vector<std::string>>& playerIds) override;
    void requestAchievements() override;
    void reportAchievement(const std::string& achievementId, double percentComplete) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;

private:
    std::vector<Score> scoresOf(const std::string& leaderboardId, int32_t maxEntries,
                                const std::optional<std::vector<std::string>>& playerIds);

    SimulatedGameService _service;
    bool _authenticated = false;
};

} // namespace platform
