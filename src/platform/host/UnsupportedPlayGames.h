#pragma once

#include "platform/PlayGamesExtension.h"

namespace platform {

// UnsupportedPlayGames implements the Android game-service extension (platform/PlayGamesExtension.h)
// where no such service exists: it reports itself unsupported and never signed in, every request
// changes nothing and no signal ever fires. Dependencies: none.
class UnsupportedPlayGames final : public PlayGamesExtension {
public:
    bool isSupported() const override { return false; }
    void createInstance() override {}
    bool isSignedIn() const override { return false; }
    void signIn() override {}
    void signOut() override {}
    void submitScore(const std::string&, int32_t) override {}
    void loadScores(const std::string&, int32_t) override {}
    void loadAchievements() override {}
    void unlockAchievement(const std::string&) override {}
    void showLeaderboard(const std::string&) override {}
    void showAchievements() override {}
};

} // namespace platform
