// A touch that begins on a button runs its action: the bar, the selector and the two panels;
// hidden panels take no touches; the search finds nodes where the previous frame drew them.
#include "game/ScreensFixture.h"
#include "game/screens/ButtonEasing.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Actions = std::vector<std::string>;

class ScreensDispatchTest : public ScreensFixture {
protected:
    ScreensDispatchTest() { tick(); }
};

TEST_F(ScreensDispatchTest, EachBarButtonRunsItsAction) {
    const char* expected[] = {"toggleMedia", "toggleSound", "togglePause", "showLeaderboard",
                              "showAchievements"};
    for (int32_t i = 0; i < ButtonBar::COUNT; ++i) {
        game.actions.clear();
        press(screens->bar().button(i));
        EXPECT_TRUE(hit);
        EXPECT_EQ(game.actions, Actions{expected[i]}) << i;
    }
    touchAt(360, 1000);
    EXPECT_FALSE(hit);
}

TEST_F(ScreensDispatchTest, PanelButtonsRunTheirActionsOnlyWhileShown) {
    game.mediaShown = true;
    game.rateShown = true;
    tick();
    const std::vector<const QuadElement*> buttons = {
        &screens->credits().twitterButton(), &screens->credits().gplusButton(),
        &screens->credits().soundsLink(),
        // On the labels, which leave presses to their buttons.
        &screens->rate().button(0).getChild(0), &screens->rate().button(1).getChild(0),
        &screens->rate().button(2).getChild(0)};
    for (const QuadElement* button : buttons) press(*button);
    EXPECT_EQ(game.actions, (Actions{"followTwitter", "followGPlus", "onSFXLinkClick", "onRateYes",
                                     "onRateLater", "onRateNo"}));
    game.actions.clear();
    game.mediaShown = false;
    game.rateShown = false;
    for (const QuadElement* button : buttons) {
        press(*button);
        EXPECT_FALSE(hit);
    }
    EXPECT_TRUE(game.actions.empty());
}

// Opening the credits panel hides the status text; both follow the game's state.
TEST_F(ScreensDispatchTest, PanelsAndIconsFollowTheGame) {
    game.mediaShown = true;
    game.soundOn = false;
    game.paused = true;
    tick();
    EXPECT_TRUE(screens->credits().visible());
    EXPECT_FALSE(screens->status().node().visible());
    EXPECT_FALSE(screens->rate().visible());
    EXPECT_EQ(screens->bar().button(1).tex(), &icons[2]);
    EXPECT_EQ(screens->bar().button(2).tex(), &icons[4]);
    game.mediaShown = false;
    game.rateShown = true;
    game.soundOn = true;
    game.paused = false;
    tick();
    EXPECT_FALSE(screens->credits().visible());
    EXPECT_TRUE(screens->status().node().visible());
    EXPECT_TRUE(screens->rate().visible());
    EXPECT_EQ(screens->bar().button(1).tex(), &icons[1]);
    EXPECT_EQ(screens->bar().button(2).tex(), &icons[3]);
}

TEST_F(ScreensDispatchTest, APressFlashesTheButtonAndTheFlashEasesBack) {
    const QuadElement& sound = screens->bar().button(1);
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

TEST_F(ScreensDispatchTest, TheSelectorsArrowsWorkOnlyWhileAGameWaits) {
    press(screens->selector().nextButton());
    press(screens->selector().prevButton());
    EXPECT_EQ(game.actions, (Actions{"nextDifficulty", "prevDifficulty"}));
    game.points = 1;
    tick();
    press(screens->selector().nextButton());
    EXPECT_EQ(game.actions.size(), 2u);
}

TEST_F(ScreensDispatchTest, OnlyATouchThatBeginsIsDispatched) {
    const QuadElement& pause = screens->bar().button(2);
    touchAt(360, 40);
    tick();
    host.stage().deliverTouchBegin({2, 360, 40});
    tick();
    EXPECT_EQ(game.actions, Actions{"togglePause"});
    EXPECT_DOUBLE_EQ(pause.width(), ScreenLayout::of(720, 1280).buttonSide());
}

// The pause button was drawn from 560 to 640 above the centre of a 1280 high screen; on a screen
// made 1000 high, 460 above the centre (stage row 40) is where this frame places it.
TEST_F(ScreensDispatchTest, TheSearchUsesThePreviousFramesPlaces) {
    host.stage().deliverResize(720, 1000);
    touchAt(360, 40);
    EXPECT_TRUE(game.actions.empty());
    lift();
    touchAt(360, 40);
    EXPECT_EQ(game.actions, Actions{"togglePause"});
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
