#pragma once

// SimulatedPlayGames implements the Android game-service extension (platform/PlayGamesExtension.h)
// as a simulated Google Play Games for demos and tests; it talks to no real service. It reports
// itself supported; the player is signed out at start and signed in by a sign-in answer. Every
// request is answered a few frames later through SimulatedGameService, which also keeps the
// leaderboards and achievements in the store "simulated-play-games". Answers with the failures
// set: a failed sign-in, a failed submission (the score is not kept), a failed score load; a
// failed achievement load sends nothing, as the real service reports no such failure. A request
// before createInstance is ignored with a debug line; one made while signed out fails as a
// failure of its kind would. The screens are written to the debug output. Dependencies: none.

#include "platform/PlayGamesExtension.h"
#include "platform/sim/SimulatedGameService.h"

namespace platform {

class SimulatedPlayGames final : public PlayGamesExtension {
public:
    static constexpr const char* STORE_NAME = "simulated-play-games";
    static constexpr const char* SIGN_IN_FAILURE = "simulated sign-in failure";
    static constexpr const char* SUBMIT_FAILURE = "simulated submit failure";
    static constexpr const char* LOAD_FAILURE = "simulated load failure";
    static constexpr const char* SIGNED_OUT = "not signed in";

    SimulatedPlayGames(const SimulatedGameService::Context& context, SimulatedServiceFailures failures);

    SimulatedGameService& service() { return _service; }

    bool isSupported() const override { return true; }
    void createInstance() override { _created = true; }
    bool isSignedIn() const override { return _signedIn; }
    void signIn() override;
    void signOut() override;
    void submitScore(const std::string& leaderboardId, int32_t score) override;
    void loadScores(const std::string& leaderboardId, int32_t span) override;
    void loadAchievements() override;
    void unlockAchievement(const std::string& achievementId) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;

private:
    // Whether a request may go on; written down when not.
    bool created(const char* request) const;
    std::vector<Score> scoresOf(const std::string& leaderboardId);

    SimulatedGameService _service;
    bool _created = false;
    bool _signedIn = false;
};

} // namespace platform
