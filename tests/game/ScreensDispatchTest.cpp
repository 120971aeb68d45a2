// A touch that begins on a button runs its action: the bar, the credits and rate panels, the
// selector; a button's action wins over a restart, and hidden panels take no touches.
#include "game/ScreensFixture.h"
#include "game/BuildSettings.h"
#include "game/screens/ButtonEasing.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Actions = std::vector<std::string>;

class ScreensDispatchTest : public ScreensFixture {
protected:
    ScreensDispatchTest() {
        screens->onInit();
        tick();
    }
    // A game with points, running.
    void run() {
        game.points = 4;
        game.time = 15000;
    }
    // Over, and the wait is over: a touch that hits no button restarts.
    void over() {
        game.time = 0;
        restartWanted = true;
    }
};

TEST_F(ScreensDispatchTest, EachBarButtonRunsItsAction) {
    run();
    const char* expected[] = {"togglePause", "toggleSound", "togglePause", "showLeaderboard", "showAchievements"};
    for (int32_t i = 0; i < ButtonBar::COUNT; ++i) {
        game.actions.clear();
        press(screens->bar().button(i));
        EXPECT_EQ(game.actions, Actions{expected[i]}) << i;
    }
}

TEST_F(ScreensDispatchTest, SoundAndPauseIconsFollowTheGame) {
    run();
    press(screens->bar().button(1));
    EXPECT_EQ(screens->bar().button(1).tex(), &icons[2]); // sound off
    press(screens->bar().button(2));
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(screens->bar().button(2).tex(), &icons[4]); // play
    press(screens->bar().button(2));
    EXPECT_EQ(screens->bar().button(2).tex(), &icons[3]); // pause
}

TEST_F(ScreensDispatchTest, APressFlashesTheButtonAndTheFlashEasesBack) {
    QuadElement& sound = screens->bar().button(1);
    touchAt(sound.gx() + 360 + 10, 640 - sound.gy() - 10);
    // Flashed by the search, then eased once by this frame's draw.
    const double p = std::pow(ButtonEasing::NODE_FACTOR, 33);
    EXPECT_NEAR(sound.rgbaMul.r, 1.5 * (1 - p) + 30 * p, 1e-9);
    EXPECT_NEAR(sound.rgbaMul.g, 1.5 * (1 - p) + 18.5 * p, 1e-9);
    for (int i = 0; i < 100; ++i) tick();
    EXPECT_NEAR(sound.rgbaMul.r, 1.5, 1e-5);
    EXPECT_NEAR(sound.rgbaMul.b, 1, 1e-5);
    EXPECT_EQ(sound.rgbaMul.a, 1);
}

TEST_F(ScreensDispatchTest, OpeningTheCreditsPausesARunningGameAndClosingLeavesItPaused) {
    run();
    press(screens->bar().button(0));
    EXPECT_TRUE(screens->isMediaPanelVisible());
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(screens->status().node().visible());
    press(screens->bar().button(0));
    EXPECT_FALSE(screens->isMediaPanelVisible());
    EXPECT_TRUE(game.paused);
    EXPECT_TRUE(screens->status().node().visible());
    EXPECT_EQ(game.actions, Actions{"togglePause"});
}

TEST_F(ScreensDispatchTest, BeforeTheFirstPointNeitherPauseNorCreditsPause) {
    press(screens->bar().button(2));
    EXPECT_FALSE(game.paused);
    press(screens->bar().button(0));
    EXPECT_TRUE(screens->isMediaPanelVisible());
    EXPECT_FALSE(game.paused);
}

TEST_F(ScreensDispatchTest, CreditsLinksComeFromTheBuildSettings) {
    press(screens->bar().button(0));
    press(screens->credits().soundsLink());
    EXPECT_TRUE(screens->isMediaPanelVisible());
    press(screens->credits().twitterButton());
    EXPECT_FALSE(screens->isMediaPanelVisible());
    press(screens->bar().button(0));
    press(screens->credits().gplusButton());
    EXPECT_FALSE(screens->isMediaPanelVisible());
    EXPECT_EQ(host.links.opened(), (Actions{std::string(BuildSettings::SOUNDS_SITE_URL),
                                            std::string(BuildSettings::TWITTER_URL),
                                            std::string(BuildSettings::GPLUS_URL)}));
}

TEST_F(ScreensDispatchTest, AButtonPressNeverAlsoRestarts) {
    over();
    press(screens->bar().button(3));
    EXPECT_EQ(game.actions, Actions{"showLeaderboard"});
    touchAt(360, 900);
    EXPECT_EQ(game.actions, (Actions{"showLeaderboard", "init"}));
}

TEST_F(ScreensDispatchTest, OnlyATouchThatBeginsCounts) {
    over();
    host.stage().deliverTouchBegin({1, 360, 900});
    tick();
    tick();
    host.stage().deliverTouchBegin({2, 360, 900});
    tick();
    EXPECT_EQ(game.actions, Actions{"init"});
}

TEST_F(ScreensDispatchTest, HiddenPanelButtonsDoNothing) {
    screens->offerRating();
    tick();
    const QuadElement& yes = screens->rate().button(0);
    const QuadElement& follow = screens->credits().twitterButton();
    screens->onInit();
    tick();
    press(yes);
    press(follow);
    EXPECT_TRUE(game.actions.empty());
    EXPECT_TRUE(host.links.opened().empty());
    over();
    press(yes);
    EXPECT_EQ(game.actions, Actions{"init"});
}

TEST_F(ScreensDispatchTest, TheRatePanelsAnswers) {
    struct Case {
        int32_t button;
        Actions actions;
        std::size_t links;
    };
    const Case cases[] = {{0, {"stopOfferingRating"}, 1}, {1, {"offerRatingLater"}, 0}, {2, {"stopOfferingRating"}, 0}};
    for (const Case& c : cases) {
        game.actions.clear();
        const std::size_t linksBefore = host.links.opened().size();
        screens->offerRating();
        tick();
        // On the label, which leaves presses to its button.
        press(screens->rate().button(c.button).getChild(0));
        EXPECT_EQ(game.actions, c.actions) << c.button;
        EXPECT_EQ(host.links.opened().size() - linksBefore, c.links) << c.button;
        EXPECT_FALSE(screens->isRatePanelVisible()) << c.button;
    }
    EXPECT_EQ(host.links.opened().at(0), "market://details?id=" + std::string(BuildSettings::STORE_ID));
}

TEST_F(ScreensDispatchTest, TheSelectorsArrowsChangeTheModeOnlyWhileShown) {
    press(screens->selector().nextButton());
    press(screens->selector().prevButton());
    EXPECT_EQ(game.actions, (Actions{"nextDifficulty", "prevDifficulty"}));
    run();
    tick();
    press(screens->selector().nextButton());
    EXPECT_EQ(game.actions.size(), 2u);
}

// The search finds nodes where the previous frame drew them, not where this frame places them.
TEST_F(ScreensDispatchTest, TheSearchUsesThePreviousFramesPlaces) {
    run();
    host.stage().deliverResize(720, 1000);
    // The pause button was drawn from 560 to 640 above the centre of a 1280 high screen; on the new
    // screen 460 above the centre is stage row 40, where this frame would put it.
    touchAt(360, 40);
    EXPECT_TRUE(game.actions.empty());
    lift();
    touchAt(360, 40);
    EXPECT_EQ(game.actions, Actions{"togglePause"});
}

TEST_F(ScreensDispatchTest, TheBannerFollowsTheRatePanelOnceAnAdCame) {
    screens->offerRating();
    screens->onInit();
    EXPECT_TRUE(ads.visibility.empty());
    adReceived = true;
    screens->offerRating();
    screens->onInit();
    EXPECT_EQ(ads.visibility, (std::vector<bool>{false, true}));
}

TEST(ButtonEasingTest, SettlesAloneTheSameAtAnyFrameRate) {
    QuadElement one;
    QuadElement other;
    one.setRGBAMul(30, 18.5, 5, 0.5);
    other.setRGBAMul(30, 18.5, 5, 0.5);
    ButtonEasing::ease(one, ButtonEasing::BUTTON_REST, 40);
    for (int i = 0; i < 4; ++i) ButtonEasing::ease(other, ButtonEasing::BUTTON_REST, 10);
    EXPECT_NEAR(one.rgbaMul.r, other.rgbaMul.r, 1e-9);
    EXPECT_NEAR(one.rgbaMul.b, other.rgbaMul.b, 1e-9);
    EXPECT_EQ(one.rgbaMul.a, 1);
    // Half-way in about 138 ms for a button.
    QuadElement button;
    button.setRGBAMul(3.5, 3.5, 3, 1);
    ButtonEasing::ease(button, ButtonEasing::BUTTON_REST, 138.3);
    EXPECT_NEAR(button.rgbaMul.r, 2.5, 1e-3);
}

} // namespace
