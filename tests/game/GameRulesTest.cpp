/*
 * Plays games on the headless harness and checks the rules as a player meets them: placing
 * circles, holding them, countdown, bonuses, pause, modes, game over and restart. Input comes from
 * a script whose lines name a frame, from touches and keys delivered between frames, or from the
 * harness's press and scorePoint, which run frames of their own. Frame counts therefore matter,
 * since most expected times are whole ticks of 33 ms. The game is asked for only after at least
 * one frame has run.
 */
#include "GameHarness.h"
#include "game/PortraitArea.h"
#include "platform/sim/SimulatedAds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

// The same 540 by 960 as the default harness options, so positions worked out from W and H fit a
// harness that sets no size.
constexpr int32_t W = 540;
constexpr int32_t H = 960;
constexpr double TICK = 33; // the headless host's step at 30 frames per second

// A script line putting finger `id` down at `at` before frame `frame`.
std::string begin(int64_t frame, int32_t id, const std::array<double, 2>& at) {
    // For frame 5, finger 1 and the point 270, 480 the line reads "5 touch-begin 1 270 480". The
    // stream writes six significant digits, so 123.4567 reaches the script as 123.457.
    std::ostringstream line;
    line << frame << " touch-begin " << id << " " << at[0] << " " << at[1] << "\n";
    return line.str();
}

// Lifts finger `id` before frame `frame`. The position is a constant 0 0, so only the id tells
// which finger leaves.
std::string end(int64_t frame, int32_t id) {
    return std::to_string(frame) + " touch-end " + std::to_string(id) + " 0 0\n";
}

// Scripts are written before the harness exists and can't ask a running game where its circles
// are, so this takes the starting place of live circle `k` from the stage size alone.
std::array<double, 2> startLive(int32_t k) { return GameHarness::startingLivePoint(k, W, H); }

// Runs from 0 to 3, one for each live circle under a counted finger. A point needs all three, but
// three held circles alone are no proof of a point: a locked mode or a finished countdown gives
// none.
int32_t heldCount(Game& game) {
    return int32_t(game.isLiveHeld(0)) + int32_t(game.isLiveHeld(1)) + int32_t(game.isLiveHeld(2));
}

// Every circle's centre lies in the layout's field, clear of the texts and the bars.
void expectInField(const Game& game, const ScreenLayout& layout) {
    // The y axis grows upward, so bottom is the smaller bound, and 1e-9 allows for rounding at the
    // edges. A failed ASSERT leaves only this helper; the calling test goes on.
    const ScreenLayout::Field field = layout.field();
    for (const PushPoint& circle : game.pushpoints()) {
        ASSERT_GE(circle.x, field.left - 1e-9);
        ASSERT_LE(circle.x, field.right + 1e-9);
        ASSERT_GE(circle.y, field.bottom - 1e-9);
        ASSERT_LE(circle.y, field.top + 1e-9);
    }
}

// One live circle above the middle of the field above the mode selector, two below it to the
// left and right, 1.9 circle sizes out or closer where the field is narrower.
TEST(GameRules, NewGamePlacesTheLiveCirclesAsATriangleInTheField) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    const ScreenLayout layout = ScreenLayout::of(W, H);
    const double p = game.pointSize();
    EXPECT_EQ(p, 0.2 * W);
    const ScreenLayout::Field area = layout.waitingField();
    const auto& circles = game.pushpoints();
    const PushPoint& top = circles[Game::FIRST_LIVE];
    const PushPoint& right = circles[Game::FIRST_LIVE + 1];
    const PushPoint& left = circles[Game::FIRST_LIVE + 2];
    EXPECT_DOUBLE_EQ(top.x, (area.left + area.right) / 2);
    EXPECT_DOUBLE_EQ(right.x - top.x, top.x - left.x);
    EXPECT_LE(right.x - top.x, 1.9 * p);
    // With a circle size of 108, 1.9 sizes are 205.2. The field reaches no further than that from
    // its middle, so here its edge decides where the right circle lies.
    EXPECT_DOUBLE_EQ(right.x, area.right);
    EXPECT_DOUBLE_EQ(left.y, right.y);
    EXPECT_DOUBLE_EQ(top.y - right.y, 2.3 * p);
    // The triangle is centred by its height: the middle between the top circle and the lower pair
    // is the middle of the field, with 2.3 * 108 = 248.4 between the two rows.
    EXPECT_DOUBLE_EQ((top.y + right.y) / 2, (area.bottom + area.top) / 2);
    EXPECT_EQ(top.z, 0);
    expectInField(game, layout);
    EXPECT_EQ(game.time(), 20000);
    EXPECT_EQ(game.score(), 0);
}

TEST(GameRules, FirstPointStartsTheCountdown) {
    GameHarness harness(GameHarness::Options().withScript(
        begin(5, 1, startLive(0)) + begin(5, 2, startLive(1)) + begin(8, 3, startLive(2))));
    harness.runFrames(1);
    Game& game = harness.game();
    harness.press(GameHarness::Button::Pause);
    EXPECT_FALSE(game.isPaused()); // pause is refused before the first point
    // Script frames count from 0. After frame 0 and the two frames of the press, these five end
    // with frame 6 + 1 = 7, just before the third finger comes down for frame 8.
    harness.runFrames(5);
    EXPECT_EQ(heldCount(game), 2);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.time(), 20000); // waiting: the countdown stands still
    harness.runFrames(1);
    EXPECT_EQ(game.score(), 1);
    EXPECT_EQ(game.time(), 20000); // the frame of the first point counts nothing yet
    // The countdown begins with the frame after the point: three frames take 99 ms and leave
    // 19901.
    harness.runFrames(3);
    EXPECT_EQ(game.time(), 20000 - 3 * TICK);
    EXPECT_EQ(game.totalTime(), 3 * TICK);
}

TEST(GameRules, OnlyTheThreeOldestFingersCount) {
    const std::array<double, 2> elsewhere = GameHarness::stagePoint(0, -300, W, H);
    // Lines for the same frame are played in order, which makes finger 1 the oldest and finger 4
    // the youngest. Finger 3 rests on no live circle and still takes one of the three places that
    // count.
    GameHarness harness(GameHarness::Options().withScript(begin(1, 1, startLive(0)) +
                                                          begin(1, 2, startLive(1)) + begin(1, 3, elsewhere) +
                                                          begin(1, 4, startLive(2)) + end(4, 3)));
    harness.runFrames(4);
    Game& game = harness.game();
    EXPECT_EQ(game.score(), 0); // the fourth finger holds nothing while three older ones are down
    EXPECT_FALSE(game.isLiveHeld(2));
    harness.runFrames(1); // the third finger lifted: the fourth is among the oldest three now
    EXPECT_EQ(game.score(), 1);
}

TEST(GameRules, OneFingerNeverHoldsTwoCircles) {
    GameHarness harness(GameHarness::Options().withTick(0)); // time stands still while the finger sweeps
    harness.runFrames(1);
    Game& game = harness.game();
    // The first round sweeps the starting triangle, the other three the placements that follow a
    // point.
    for (int32_t placement = 0; placement < 4; ++placement) {
        harness.touchBegin(1, {0, 0});
        // Steps of 24 give 41 rows of 23 columns, 943 frames a round. At 33 ms each that would be
        // about 31 s, longer than the 20 s of a game, hence the tick of 0.
        for (int32_t y = 0; y <= H; y += 24) {
            for (int32_t x = 0; x <= W; x += 24) {
                harness.touchMove(1, {double(x), double(y)});
                harness.runFrames(1);
                ASSERT_LE(heldCount(game), 1) << "at " << x << ", " << y;
            }
        }
        // The sweeping finger has to leave first. It would remain the oldest one and use up one of
        // the three places that scorePoint needs.
        harness.touchEnd(1);
        ASSERT_TRUE(harness.scorePoint()); // the next live triple
    }
}

TEST(GameRules, EveryTenthPointAddsTheTimeBonusAndAFlash) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    for (int32_t tens = 1; tens <= 3; ++tens) {
        ASSERT_EQ(harness.scorePoints(9), 9);
        // Read after nine points, so that only the tenth lies between the two readings. It nets
        // 5000 - 66 = 4934 ms.
        const double time = game.time();
        const double flash = game.flashFactor();
        ASSERT_TRUE(harness.scorePoint());
        EXPECT_EQ(game.score(), 10 * tens);
        // The frame of the point counts down one tick, the lift frame one more.
        EXPECT_EQ(game.time(), time - 2 * TICK + 5000);
        // This is (flash * 0.9 + 1) * 0.9: both frames fade the flash to nine tenths, and the
        // bonus adds 1 between the two fadings.
        EXPECT_NEAR(game.flashFactor(), flash * 0.81 + 0.9, 1e-12);
    }
}

TEST(GameRules, QuickPointsSoundTheQuickNoteAndBonusesTheBell) {
    GameHarness harness;
    harness.runFrames(1);
    using C = GameHarness::Clip;
    ASSERT_TRUE(harness.scorePoint()); // the first point of a game is always quick
    // The gap is the lift frame of the last point, these 13 frames and the frame of the next
    // point, 15 in all. One frame more, below, already gives the ordinary note, so the limit lies
    // between 495 and 528 ms.
    harness.runFrames(13);             // 15 frames after the previous point: 495 ms
    ASSERT_TRUE(harness.scorePoint());
    harness.runFrames(14); // 16 frames: 528 ms
    ASSERT_TRUE(harness.scorePoint());
    // Seven points, each two frames after the last, are all quick and bring the score to ten. The
    // tenth sounds its own note and then the bell, which makes eleven sounds.
    ASSERT_EQ(harness.scorePoints(7), 7);
    EXPECT_THAT(harness.playedSounds(),
                testing::ElementsAre(C::SCORE_QUICK, C::SCORE_QUICK, C::SCORE, C::SCORE_QUICK, C::SCORE_QUICK,
                                     C::SCORE_QUICK, C::SCORE_QUICK, C::SCORE_QUICK, C::SCORE_QUICK,
                                     C::SCORE_QUICK, C::BONUS));
    harness.press(GameHarness::Button::Sound);
    ASSERT_TRUE(harness.scorePoint());
    ASSERT_TRUE(harness.runUntilGameOver());
    EXPECT_EQ(harness.playedSounds().size(), 11u); // silent while the sound is off
}

TEST(GameRules, NoPointInTheFrameTheTimeRunsOut) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    // Without a first point the countdown would stand still and the loop below would never end.
    ASSERT_TRUE(harness.scorePoint());
    // The key acts as it is delivered, with no frame in between, so the time can be checked at
    // once.
    harness.stage().deliverKeyDown({84, 't'}); // five seconds left
    harness.stage().deliverKeyUp({84, 't'});
    EXPECT_EQ(game.time(), 5000);
    while (game.time() > TICK) harness.runFrames(1);
    for (int32_t k = 0; k < 3; ++k) harness.touchBegin(GameHarness::FINGERS[k], harness.livePoint(k));
    // The loop stops after 151 ticks with 5000 - 4983 = 17 ms left. This frame takes a whole tick,
    // and the time ends at 0 and not at -16.
    harness.runFrames(1);
    EXPECT_EQ(game.time(), 0);
    EXPECT_EQ(game.score(), 1);
    EXPECT_EQ(heldCount(game), 3); // held, and still not scored
}

TEST(GameRules, PauseFreezesTheCirclesTheTestAndTheCountdown) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    ASSERT_TRUE(harness.scorePoint());
    harness.runFrames(3);
    harness.press(GameHarness::Button::Pause);
    ASSERT_TRUE(game.isPaused());
    const double time = game.time();
    // A copy and not a reference, which would compare the circle with itself further down.
    const PushPoint circle = game.pushpoints()[10];
    for (int32_t k = 0; k < 3; ++k) harness.touchBegin(GameHarness::FINGERS[k], harness.livePoint(k));
    harness.runFrames(5);
    EXPECT_EQ(game.time(), time);
    EXPECT_EQ(game.score(), 1);
    EXPECT_EQ(heldCount(game), 0);
    EXPECT_EQ(game.pushpoints()[10].animSize, circle.animSize);
    // The fingers leave while the game is still paused, so that no held triple can score when it
    // goes on.
    for (int32_t id : GameHarness::FINGERS) harness.touchEnd(id);
    harness.runFrames(1);
    harness.press(GameHarness::Button::Pause); // the frame of the press is still paused
    EXPECT_FALSE(game.isPaused());
    // The press takes two frames: the touch frame still belongs to the pause, the lift frame
    // counts down one tick.
    EXPECT_EQ(game.time(), time - TICK);
    ASSERT_TRUE(harness.scorePoint());
}

TEST(GameRules, LockedModeNeverScores) {
    GameHarness harness(GameHarness::Options().withScript(
        begin(2, 1, startLive(0)) + begin(2, 2, startLive(1)) + begin(2, 3, startLive(2))));
    harness.runFrames(1);
    Game& game = harness.game();
    harness.press(GameHarness::Button::NextMode);
    EXPECT_EQ(game.currentDifficultyIndex(), 1);
    EXPECT_TRUE(game.difficultyLevelIsLocked());
    // Circles can be held in a locked mode, yet twenty frames of it bring no point, and without a
    // first point the countdown never starts.
    harness.runFrames(20);
    EXPECT_EQ(heldCount(game), 3);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.time(), 20000);
    for (int32_t id : GameHarness::FINGERS) harness.touchEnd(id);
    harness.runFrames(1);
    harness.press(GameHarness::Button::PrevMode);
    EXPECT_FALSE(game.difficultyLevelIsLocked());
    // The touches in the locked mode have not used up the game: back in the open mode it scores as
    // usual.
    ASSERT_TRUE(harness.scorePoint());
}

TEST(GameRules, SelectorWrapsAroundBothWays) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    harness.press(GameHarness::Button::PrevMode);
    EXPECT_EQ(game.currentDifficultyIndex(), 2);
    // Compares addresses: the active colors must be the list's own entry, and a copy with equal
    // values would fail.
    EXPECT_EQ(&game.activeColors(), &game.difficultyList()[2].colors);
    EXPECT_EQ(game.scoreTrack().level, 2);
    harness.press(GameHarness::Button::NextMode);
    EXPECT_EQ(game.currentDifficultyIndex(), 0);
    EXPECT_EQ(game.scoreTrack().level, 0);
}

TEST(GameRules, GameOverWaitsThenATouchAfterLiftingRestarts) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    ASSERT_EQ(harness.scorePoints(3), 3);
    harness.touchBegin(7, {10, 900}); // held through the game over
    ASSERT_TRUE(harness.runUntilGameOver());
    // The frame that ends the game already takes one tick off the wait, which leaves 4967 ms.
    EXPECT_EQ(game.restartTimeout(), 5000 - TICK);
    // Places count from 0, and the first score in an empty table takes the top one.
    EXPECT_EQ(game.lastHighScorePlace(), 0);
    harness.runFrames(200); // well past the wait
    EXPECT_EQ(game.restartTimeout(), 0);
    harness.touchBegin(8, {20, 900}); // a second finger beside the held one is no new touch
    harness.runFrames(2);
    EXPECT_EQ(game.time(), 0);
    harness.touchEnd(7);
    harness.touchEnd(8);
    // Lifting the fingers restarts nothing by itself; the game waits for the new touch that
    // follows.
    harness.runFrames(1);
    EXPECT_EQ(game.time(), 0);
    harness.touchBegin(7, {10, 900});
    harness.runFrames(1);
    EXPECT_EQ(game.time(), 20000);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.restartTimeout(), 0);
}

TEST(GameRules, TouchDuringTheWaitDoesNotRestart) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    ASSERT_TRUE(harness.scorePoint());
    ASSERT_TRUE(harness.runUntilGameOver());
    // These frames use 3300 of the 4967 ms left, so the touch comes with 1667 ms still to wait.
    harness.runFrames(100);
    harness.touchBegin(1, {10, 10});
    harness.runFrames(1);
    harness.touchEnd(1);
    EXPECT_EQ(game.time(), 0); // about 1.7 s of the wait are left
    EXPECT_GT(game.restartTimeout(), 0);
    while (game.restartTimeout() > 0) harness.runFrames(1);
    harness.runFrames(1);
    harness.touchBegin(1, {10, 10});
    harness.runFrames(1);
    EXPECT_EQ(game.time(), 20000);
}

TEST(GameRules, AButtonTouchedAfterTheWaitRunsItsActionInsteadOfARestart) {
    GameHarness harness;
    harness.runFrames(1);
    Game& game = harness.game();
    ASSERT_TRUE(harness.scorePoint());
    ASSERT_TRUE(harness.runUntilGameOver());
    harness.runFrames(200);
    ASSERT_TRUE(game.isSoundOn());
    harness.press(GameHarness::Button::Sound);
    EXPECT_FALSE(game.isSoundOn());
    EXPECT_EQ(game.time(), 0);
    // A tap away from the buttons starts the new game. Its time still reads 20000 after the tap's
    // own frames, because the countdown waits for a point.
    harness.tap({270, 900});
    EXPECT_EQ(game.time(), 20000);
}

TEST(GameRules, AGoodGameOffersTheRatingAndHidesTheBannerUntilTheNextGame) {
    GameHarness::Options options;
    options.simulatedAds = true;
    GameHarness harness(options);
    // Sixty frames are 1980 ms, enough for the ad to arrive.
    harness.runFrames(60); // the simulated ad arrives after 1.5 s
    ASSERT_TRUE(Main::isAdmobEnabled());
    const platform::SimulatedAds& ads = *harness.host().core().simulatedAds();
    Game& game = harness.game();
    ASSERT_EQ(harness.scorePoints(20), 20);
    ASSERT_TRUE(harness.runUntilGameOver());
    EXPECT_FALSE(game.isRatePanelVisible()); // twenty points are not enough
    EXPECT_TRUE(ads.banner(W, H).has_value());
    harness.runFrames(200);
    harness.tap({270, 900});
    // One point more than in the game before, which puts the limit for the rating offer between 20
    // and 21 points.
    ASSERT_EQ(harness.scorePoints(21), 21);
    ASSERT_TRUE(harness.runUntilGameOver());
    EXPECT_TRUE(game.isRatePanelVisible());
    EXPECT_FALSE(ads.banner(W, H).has_value());
    // The restart wait of five seconds must pass before the tap counts; 200 frames are 6.6 s. The
    // new game then takes the panel away and brings the banner back.
    harness.runFrames(200);
    harness.tap({270, 900});
    EXPECT_EQ(game.time(), 20000);
    EXPECT_FALSE(game.isRatePanelVisible());
    EXPECT_TRUE(ads.banner(W, H).has_value());
}

TEST(GameRules, TheTKeySetsFiveSecondsAtAnyMoment) {
    GameHarness harness(GameHarness::Options().withScript("3 key-down T\n4 key-up T\n"));
    // Frames 0 to 3 take in the key-down before frame 3 but not the key-up before frame 4, so
    // pressing the key is enough.
    harness.runFrames(4);
    EXPECT_EQ(harness.game().time(), 5000); // the countdown stands still until the first point
}

TEST(GameRules, ResizeToASmallerScreenPlaysOn) {
    GameHarness harness(GameHarness::Options().withSize(720, 1280));
    harness.runFrames(1);
    Game& game = harness.game();
    ASSERT_EQ(harness.scorePoints(5), 5);
    harness.stage().deliverResize(360, 640);
    harness.runFrames(1);
    EXPECT_EQ(game.pointSize(), ScreenLayout::of(360, 640).pointSize());
    EXPECT_EQ(game.pointMinDistance(), 1.75 * game.pointSize());
    // One frame after the resize the circles placed for the larger stage must already lie in the
    // smaller field.
    expectInField(game, ScreenLayout::of(360, 640));
    // Enough points to place the live circles many times by the new size before their distances
    // are checked.
    ASSERT_EQ(harness.scorePoints(40), 40);
    EXPECT_EQ(game.score(), 45);
    const auto& circles = game.pushpoints();
    // Live circles run from FIRST_LIVE up to, but not including, FIRST_FADING. Starting b at a + 1
    // compares each pair once, and squared distances spare the square root.
    for (int32_t a = Game::FIRST_LIVE; a < Game::FIRST_FADING; ++a) {
        for (int32_t b = a + 1; b < Game::FIRST_FADING; ++b) {
            const double dx = circles[a].x - circles[b].x;
            const double dy = circles[a].y - circles[b].y;
            EXPECT_GE(dx * dx + dy * dy, game.pointMinDistance() * game.pointMinDistance());
        }
    }
}

// A tablet or a phone held sideways: the circles spread over the width below the texts, sized
// from the centred portrait area.
TEST(GameRules, OnALandscapeStageTheCirclesStayInTheField) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{844, 390}}) {
        GameHarness harness(GameHarness::Options().withSize(w, h));
        harness.runFrames(1);
        Game& game = harness.game();
        const ScreenLayout layout = ScreenLayout::of(w, h);
        EXPECT_LE(game.pointSize(), 0.2 * PortraitArea::width(w, h));
        EXPECT_EQ(game.pointSize(), layout.pointSize());
        ASSERT_EQ(harness.scorePoints(12), 12);
        expectInField(game, layout);
        // A circle whose centre lies on the field's top edge may reach three quarters of its size
        // above it and must still stay below the texts.
        EXPECT_LT(layout.field().top + 0.75 * game.pointSize(), layout.statusBottom());
    }
}

} // namespace
