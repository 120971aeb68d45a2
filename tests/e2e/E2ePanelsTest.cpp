/*
 * Opens the credits and rating panels through the interface and checks what they do to the game,
 * the store and the recorded links. The rating tests play to 21 points, end the game with the T
 * key and press an answer on the panel that follows. One table goes through the three answers, the
 * other through the platforms that decide which store link opens.
 */
#include "E2eApp.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/BuildSettings.h"

namespace {

TEST(E2ePanels, TheCreditsPanelOpenedDuringAGamePausesIt) {
    TempFolder data;
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    ASSERT_TRUE(app.scorePoint());
    app.press(E2eApp::CREDITS);
    EXPECT_TRUE(game.isMediaPanelVisible());
    EXPECT_TRUE(game.isPaused());
    const double time = game.time();
    // Ten frames would take about 330 ms off a running countdown, so an equal time shows that the
    // pause holds.
    app.frames(10);
    EXPECT_EQ(game.time(), time);
}

struct RateChoice {
    const char* name;
    int32_t button; // Yes, Later, No
    bool storeLinkOpened;
    bool storedShowRating;
};

class E2eRatePanel : public testing::TestWithParam<RateChoice> {};

// After a game above twenty points the panel asks; whatever the answer, this run asks no more.
TEST_P(E2eRatePanel, AnswersHideThePanelAndKeepTheirChoice) {
    const RateChoice& choice = GetParam();
    // The folder starts empty, so the panel has to ask without any stored setting.
    TempFolder data;
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    ASSERT_EQ(app.scorePoints(21), 21);
    ASSERT_TRUE(app.endGame());
    // endGame() returns as soon as the time is zero; the further frames bring up the game-over
    // screen and its panel.
    app.frames(2);
    ASSERT_TRUE(game.isRatePanelVisible());
    app.press(game.screens().rate().button(choice.button));
    EXPECT_FALSE(game.isRatePanelVisible());
    // No store app on the desktop: the store's web page.
    const std::string storeLink =
        std::string(BuildSettings::STORE_WEB_LINK_PREFIX) + std::string(BuildSettings::STORE_ID);
    EXPECT_EQ(app.links().opened(),
              choice.storeLinkOpened ? std::vector<std::string>{storeLink} : std::vector<std::string>{});
    // The file is read while the application is still running, so the answer must be saved when it
    // is given, not at exit. Later keeps showRating true and silences the panel for this run
    // alone; Yes and No store false.
    EXPECT_EQ(E2eApp::storedData(data.path())["settings"]["showRating"], choice.storedShowRating);

    // A tap during the restart wait starts no game, so the wait has to run out before the tap that
    // begins the second one.
    app.waitOutRestart();
    app.tap(60, 450);
    // The second game reaches the same 21 points that brought up the panel before, so its absence
    // can come only from the answer given earlier.
    ASSERT_EQ(app.scorePoints(21), 21);
    ASSERT_TRUE(app.endGame());
    app.frames(2);
    EXPECT_FALSE(game.isRatePanelVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, E2eRatePanel,
                         testing::Values(RateChoice{"Yes", 0, true, false},
                                         RateChoice{"Later", 1, false, true},
                                         RateChoice{"No", 2, false, false}),
                         [](const testing::TestParamInfo<RateChoice>& entry) { return entry.param.name; });

struct StorePlatform {
    const char* name;
    platform::SimulatedPlatform platform;
    std::string_view linkPrefix;
};

class E2eStoreLink : public testing::TestWithParam<StorePlatform> {};

// The store's app where there is one, its web page everywhere else.
TEST_P(E2eStoreLink, YesOpensTheStoreWherePlayersHaveIt) {
    TempFolder data;
    platform::HostOptions options = E2eApp::optionsFor(data.path());
    options.platform = GetParam().platform;
    E2eApp app(options);
    app.frames(2);
    Game& game = app.game();
    ASSERT_EQ(app.scorePoints(21), 21);
    ASSERT_TRUE(app.endGame());
    app.frames(2);
    // Button 0 is Yes, as in the table of answers above.
    app.press(game.screens().rate().button(0));
    EXPECT_EQ(app.links().opened(), std::vector<std::string>{std::string(GetParam().linkPrefix) +
                                                             std::string(BuildSettings::STORE_ID)});
}

// Android alone expects the link to the store's app; Ios shares the web page with Desktop.
INSTANTIATE_TEST_SUITE_P(Table, E2eStoreLink,
                         testing::Values(StorePlatform{"Desktop", platform::SimulatedPlatform::Desktop,
                                                       BuildSettings::STORE_WEB_LINK_PREFIX},
                                         StorePlatform{"Ios", platform::SimulatedPlatform::Ios,
                                                       BuildSettings::STORE_WEB_LINK_PREFIX},
                                         StorePlatform{"Android", platform::SimulatedPlatform::Android,
                                                       BuildSettings::STORE_LINK_PREFIX}),
                         [](const testing::TestParamInfo<StorePlatform>& entry) { return entry.param.name; });

} // namespace
