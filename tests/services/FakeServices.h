/*
 * Stands in for the two game services and lets a test compare the order and arguments of the
 * facade's requests. A request appends one string to calls, its name first and then its arguments
 * in the order of the signature. State queries answer from public flags and are not recorded, so
 * the facade may repeat them without changing what a test compares.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/GameCenterExtension.h"
#include "platform/PlayGamesExtension.h"

// Game services that write down every call as text and answer only when a test fires their
// signals: for checking exactly what the facade asks for and how it turns answers into events.
class FakePlayGames final : public platform::PlayGamesExtension {
public:
    // Both flags start true, so the service looks usable and signed in; a test of a refusal must
    // clear one before its request.
    bool supported = true;
    bool signedIn = true;
    std::vector<std::string> calls;

    bool isSupported() const override { return supported; }
    void createInstance() override { calls.push_back("createInstance"); }
    bool isSignedIn() const override { return signedIn; }
    // Leaves signedIn as it is; a test that wants the state to follow sets the flag itself.
    void signIn() override { calls.push_back("signIn"); }
    void signOut() override { calls.push_back("signOut"); }
    void submitScore(const std::string& id, int32_t score) override {
        calls.push_back("submitScore " + id + " " + std::to_string(score));
    }
    void loadScores(const std::string& id, int32_t span) override {
        calls.push_back("loadScores " + id + " " + std::to_string(span));
    }
    void loadAchievements() override { calls.push_back("loadAchievements"); }
    void unlockAchievement(const std::string& id) override { calls.push_back("unlockAchievement " + id); }
    void showLeaderboard(const std::string& id) override { calls.push_back("showLeaderboard " + id); }
    void showAchievements() override { calls.push_back("showAchievements"); }
};

// Service and controller are one object, so calls to either land in one list and their order can
// be compared.
class FakeGameCenter final : public platform::GameCenterExtension, public platform::GameCenterController {
public:
    bool supported = true;
    bool authenticated = true;
    std::vector<std::string> calls;

    bool isSupported() const override { return supported; }
    GameCenterController& controller() override {
        // Fetching the controller is recorded too, so an expected list needs "controller" for each
        // fetch.
        calls.push_back("controller");
        return *this;
    }
    bool isPlayerAuthenticated() const override { return authenticated; }
    void authenticatePlayer() override { calls.push_back("authenticatePlayer"); }
    void submitScore(int32_t score, const std::string& id) override {
        calls.push_back("submitScore " + std::to_string(score) + " " + id);
    }
    void requestScores(const std::string& id, PlayerScope playerScope, TimeScope timeScope,
                       int32_t maxEntries,
                       const std::optional<std::vector<std::string>>& playerIds) override {
        // Global scores of today for board b with at most 25 entries read "requestScores b global
        // today 25 everyone". The player ids themselves are not written down: a list that is
        // present but empty still reads "players".
        calls.push_back("requestScores " + id +
                        (playerScope == PlayerScope::Global ? " global" : " friends") +
                        (timeScope == TimeScope::Today ? " today " : " longer ") +
                        std::to_string(maxEntries) + (playerIds ? " players" : " everyone"));
    }
    void requestAchievements() override { calls.push_back("requestAchievements"); }
    void reportAchievement(const std::string& id, double percent) override {
        // The cast drops the fraction, so 99.9 is written as 99.
        calls.push_back("reportAchievement " + id + " " + std::to_string(static_cast<int>(percent)));
    }
    void showLeaderboard(const std::string& id) override { calls.push_back("showLeaderboard " + id); }
    void showAchievements() override { calls.push_back("showAchievements"); }
};
