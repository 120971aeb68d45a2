/*
 * Plays short games against simulated gaming services and checks what the player gets from them:
 * sign-in events, an unlocked difficulty, and the text of the global scores. Each test picks the
 * service, and if wanted its failures, in the host options before the application is built, then
 * runs enough frames for the answers to arrive before it looks at the status text or the game.
 */
#include "E2eApp.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/BuildSettings.h"
#include "services/GamingAPILayer.h"
#include "services/GamingAPILayerEvent.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

platform::HostOptions withServices(const TempFolder& data, platform::SimulatedServices services,
                                   platform::SimulatedServiceFailures failures = {}) {
    platform::HostOptions options = E2eApp::optionsFor(data.path());
    options.services = services;
    // The platform follows the service: Ios gets the iOS platform, and any other value gets
    // Android.
    options.platform = services == platform::SimulatedServices::Ios ? platform::SimulatedPlatform::Ios
                                                                    : platform::SimulatedPlatform::Android;
    options.serviceFailures = failures;
    return options;
}

// Sign-ins the facade reports, from the start on.
void countSignIns(int32_t& count) {
    // The handler keeps a reference to the caller's counter, so the counter has to be alive
    // whenever the event fires.
    GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_SUCCEEDED,
                                    [&count](const GamingAPILayerEvent&) { ++count; });
}

TEST(E2eServices, AndroidSignsInOnceShowsTodaysScoresAndTheServicesAchievementsOpenHard) {
    TempFolder data;
    // The achievement is stored before the application starts; it is what opens difficulty 2
    // below, before a point has been scored.
    std::ofstream(data.path() / "simulated-play-games.json")
        << R"({"achievements": [")" << BuildSettings::ACH_HARD_MODE_UNLOCKED << R"("]})";
    E2eApp app(withServices(data, platform::SimulatedServices::Android));
    int32_t signIns = 0;
    countSignIns(signIns);
    app.frames(30);
    Game& game = app.game();
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(game.maxDifficultyMode(), 2);
    ASSERT_EQ(app.scorePoints(6), 6);
    ASSERT_TRUE(app.endGame());
    app.frames(10);
    EXPECT_THAT(app.statusText(), HasSubstr("Today's Global\nHighscores\n1 "));
    // Sixty further frames and a finished game must not bring a second sign-in event.
    app.frames(60);
    EXPECT_EQ(signIns, 1);
}

TEST(E2eServices, IosShowsTodaysScoresWithoutSignInEvents) {
    TempFolder data;
    E2eApp app(withServices(data, platform::SimulatedServices::Ios));
    int32_t signIns = 0;
    countSignIns(signIns);
    app.frames(2);
    ASSERT_EQ(app.scorePoints(6), 6);
    ASSERT_TRUE(app.endGame());
    app.frames(10);
    EXPECT_THAT(app.game().getGlobalScores(), StartsWith("Today's Global\nHighscores\n1 "));
    EXPECT_EQ(signIns, 0);
}

TEST(E2eServices, AFailedLoadSaysThatNoGlobalScoresAreAvailable) {
    TempFolder data;
    // With load set to fail, the game still plays and ends as usual; only the text shown for the
    // scores differs.
    E2eApp app(withServices(data, platform::SimulatedServices::Android, {.load = true}));
    app.frames(2);
    ASSERT_EQ(app.scorePoints(6), 6);
    ASSERT_TRUE(app.endGame());
    app.frames(10);
    EXPECT_THAT(app.statusText(), HasSubstr("No global highscores available"));
}

} // namespace
