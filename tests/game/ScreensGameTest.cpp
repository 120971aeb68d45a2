// The screens inside the running application: touches on their buttons reach the game's actions,
// win over a restart, and the panels, the status text and the ad banner follow the game.
#include "game/BuildSettings.h"
#include "game/GameHarness.h"
#include "game/screens/GameScreens.h"
#include "platform/sim/SimulatedAds.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace {

class ScreensGameTest : public testing::Test {
protected:
    explicit ScreensGameTest(GameHarness::Options options = {}) : harness(options) { harness.runFrames(1); }

    Game& game() { return harness.game(); }
    const GameScreens& screens() { return game().screens(); }
    // A finger on the middle of a node as the last frame drew it, for one frame, then lifted.
    void press(const QuadElement& node) {
        const std::array<double, 2> at =
            GameHarness::stagePoint(node.gx() + node.scaledWidth() / 2, node.gy() + node.scaledHeight() / 2,
                                    CTX::ctx().width(), CTX::ctx().height());
        tap(at);
    }
    void tap(const std::array<double, 2>& at) {
        harness.touchBegin(9, at);
        harness.runFrames(1);
        harness.touchEnd(9);
        harness.runFrames(1);
    }
    // Scores, lets the time run out and waits out the restart timeout.
    void finishGame(int32_t points) {
        ASSERT_EQ(harness.scorePoints(points), points);
        ASSERT_TRUE(harness.runUntilGameOver());
        harness.runFrames(static_cast<int64_t>(Game::RESTART_WAIT / 33) + 2);
        ASSERT_EQ(game().restartTimeout(), 0);
    }
    const QuadElement& barButton(int32_t i) { return screens().bar().button(i); }
    // Below the selector, where no button stands.
    std::array<double, 2> emptySpot() const { return {270, 900}; }

    GameHarness harness;
};

TEST_F(ScreensGameTest, OpeningTheCreditsPausesARunningGameAndClosingLeavesItPaused) {
    ASSERT_TRUE(harness.scorePoint());
    press(barButton(0));
    EXPECT_TRUE(screens().credits().visible());
    EXPECT_FALSE(screens().status().node().visible());
    EXPECT_TRUE(game().isPaused());
    press(barButton(0));
    EXPECT_FALSE(screens().credits().visible());
    EXPECT_TRUE(screens().status().node().visible());
    EXPECT_TRUE(game().isPaused());
    press(barButton(2));
    EXPECT_FALSE(game().isPaused());
}

TEST_F(ScreensGameTest, BeforeTheFirstPointNeitherPauseNorCreditsPause) {
    press(barButton(2));
    EXPECT_FALSE(game().isPaused());
    press(barButton(0));
    EXPECT_TRUE(screens().credits().visible());
    EXPECT_FALSE(game().isPaused());
    EXPECT_FALSE(screens().selector().visible());
    press(screens().credits().gplusButton());
    EXPECT_FALSE(screens().credits().visible());
    EXPECT_EQ(harness.host().links().opened(),
              std::vector<std::string>{std::string(BuildSettings::GPLUS_URL)});
}

TEST_F(ScreensGameTest, AButtonPressAfterGameOverNeverAlsoRestarts) {
    finishGame(1);
    const bool soundWas = game().isSoundOn();
    press(barButton(1));
    EXPECT_EQ(game().time(), 0);
    EXPECT_NE(game().isSoundOn(), soundWas);
    tap(emptySpot());
    EXPECT_EQ(game().time(), 20000);
}

// The rate panel was never offered after a game of one point: its buttons are not there.
TEST_F(ScreensGameTest, AHiddenPanelsButtonDoesNothingAndTheTouchRestarts) {
    finishGame(1);
    ASSERT_FALSE(screens().rate().visible());
    press(screens().rate().button(0));
    EXPECT_TRUE(harness.host().links().opened().empty());
    EXPECT_EQ(game().time(), 20000);
}

TEST_F(ScreensGameTest, TheRestartWaitCountsDownOnTheGameOverText) {
    ASSERT_TRUE(harness.scorePoint());
    ASSERT_TRUE(harness.runUntilGameOver());
    EXPECT_NE(screens().status().text().find("Please wait: 5"), std::string::npos)
        << screens().status().text();
    harness.runFrames(static_cast<int64_t>(Game::RESTART_WAIT / 33) + 2);
    const std::string over = screens().status().text();
    EXPECT_NE(over.find("Touch Screen to restart"), std::string::npos) << over;
    // The restarting touch's frame leaves the game-over text; the next frame shows the new game.
    harness.touchBegin(9, emptySpot());
    harness.runFrames(1);
    EXPECT_EQ(screens().status().text(), over);
    EXPECT_EQ(game().time(), 20000);
    harness.touchEnd(9);
    harness.runFrames(1);
    EXPECT_EQ(screens().status().text().rfind("Time left: 20.00\nTimebonus: 5.00", 0), 0u);
}

// The restart comes after the selector's visibility is set for the frame: the new game's title
// and its flash show from the next frame on, as every other frame's state does.
TEST_F(ScreensGameTest, TheModeTitleOfARestartShowsFromTheNextFrame) {
    finishGame(1);
    ASSERT_FALSE(screens().selector().visible());
    harness.touchBegin(9, emptySpot());
    harness.runFrames(1);
    ASSERT_EQ(game().time(), 20000);
    const QuadElementBFText& title = screens().selector().title();
    EXPECT_FALSE(screens().selector().visible());
    EXPECT_EQ(title.rgbaMul.r, DifficultySelector::TITLE_FLASH.r)
        << "the title was drawn, and its flash eased";
    harness.touchEnd(9);
    harness.runFrames(1);
    EXPECT_TRUE(screens().selector().visible());
    EXPECT_LT(title.rgbaMul.r, DifficultySelector::TITLE_FLASH.r);
}

class ScreensRatingTest : public ScreensGameTest {
protected:
    static GameHarness::Options withAds() {
        GameHarness::Options options;
        options.simulatedAds = true;
        return options;
    }
    ScreensRatingTest() : ScreensGameTest(withAds()) {}

    bool bannerShown() {
        return harness.host()
            .core()
            .simulatedAds()
            ->banner(CTX::ctx().width(), CTX::ctx().height())
            .has_value();
    }
};

TEST_F(ScreensRatingTest, AGoodGameOffersTheRatePanelInPlaceOfTheBannerAndTheHighScores) {
    finishGame(21);
    ASSERT_TRUE(Main::isAdmobEnabled());
    EXPECT_TRUE(screens().rate().visible());
    EXPECT_FALSE(bannerShown());
    const std::string& text = screens().status().text();
    EXPECT_EQ(text.substr(text.size() - game().text().tip.size()), game().text().tip);
    // Later: the panel goes, the high scores return; the banner waits for the next game.
    press(screens().rate().button(1));
    EXPECT_FALSE(screens().rate().visible());
    EXPECT_NE(screens().status().text().find("Your High Scores\n->"), std::string::npos);
    EXPECT_FALSE(bannerShown());
    EXPECT_TRUE(harness.host().links().opened().empty());
    tap(emptySpot());
    EXPECT_TRUE(bannerShown());
}

TEST_F(ScreensRatingTest, YesOpensTheGamesStorePage) {
    finishGame(21);
    press(screens().rate().button(0));
    EXPECT_FALSE(screens().rate().visible());
    EXPECT_FALSE(game().isRatingShown());
    // The desktop has no store app: the store's web page.
    EXPECT_EQ(harness.host().links().opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                       std::string(BuildSettings::STORE_ID)});
}

} // namespace
