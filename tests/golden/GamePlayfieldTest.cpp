// The play field of the real game on real GL, compared with reference screenshots
// (golden/GameGolden.h). Frames are 33 ms apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "golden/GameGolden.h"

namespace {

using golden::GameGolden;
using golden::GamePlan;

// Four quick points (green bars), then four slow ones (blue bars), and a second after the last.
GamePlan running(int32_t width = 720, int32_t height = 1280) {
    GamePlan plan;
    plan.withSize(width, height);
    plan.holdEvery(5, 4, 6).holdEvery(40, 4, 20).run(130);
    return plan;
}

TEST_F(GameGolden, WaitingForTheFirstPointInEasy) {
    const auto facts = expectGame("game-waiting", GamePlan().run(40));
    EXPECT_EQ(facts.score, 0);
    EXPECT_EQ(facts.time, 20000);
}

TEST_F(GameGolden, RunningWithCountdownBlocksAndHistoryBars) {
    const auto facts = expectGame("game-running", running());
    EXPECT_EQ(facts.score, 8);
    // The countdown runs from the first point, in frame 5.
    EXPECT_EQ(facts.time, 20000 - (130 - 6) * 33);
}

TEST_F(GameGolden, TheLastTenSecondsPulseInTheWarningColours) {
    GamePlan plan;
    plan.holdEvery(5, 3, 6).line("25 advance 11000").run(70);
    const auto facts = expectGame("game-last-ten-seconds", plan);
    EXPECT_EQ(facts.score, 3);
    EXPECT_LT(facts.time, 10000);
    EXPECT_GT(facts.time, 5000);
}

TEST_F(GameGolden, TheFrameAfterATimeBonusFlashes) {
    // Nine points, ten seconds skipped so that the glow at the blocks' end stays on screen, the
    // tenth point; the frame after it is shown.
    GamePlan plan;
    plan.holdEvery(5, 9, 6).line("56 advance 10000").holdEvery(60, 1, 0).run(62);
    const auto facts = expectGame("game-time-bonus", plan);
    EXPECT_EQ(facts.score, 10);
    // Raised to 1 by the tenth point, then decayed once in the frame shown.
    EXPECT_NEAR(facts.flashFactor, 0.9, 1e-9);
}

class GameGoldenBySize : public GameGolden,
                         public testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(GameGoldenBySize, WaitingAndRunning) {
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    GamePlan waiting;
    waiting.withSize(width, height);
    expectGame("game-waiting-" + size, waiting.run(40));
    EXPECT_EQ(expectGame("game-running-" + size, running(width, height)).score, 8);
}

INSTANTIATE_TEST_SUITE_P(Phones, GameGoldenBySize,
                         testing::Values(std::pair{360, 640}, std::pair{1080, 1920}));

class GameGoldenByShape : public GameGolden,
                          public testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

// A tall phone, a tablet, a desktop browser window and a phone held sideways.
TEST_P(GameGoldenByShape, Running) {
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_EQ(expectGame("game-running-" + size, running(width, height)).score, 8);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameGoldenByShape,
                         testing::Values(std::pair{390, 844}, std::pair{820, 1180}, std::pair{1280, 800},
                                         std::pair{844, 390}));

TEST_F(GameGolden, ALandscapeStageKeepsHistoryAndCountdownOnScreen) {
    EXPECT_EQ(expectGame("game-landscape", running(1280, 720)).score, 8);
}

} // namespace
