/*
 * Tests the choice of which display callbacks become game ticks at a wanted rate. The helpers make
 * up callback times in milliseconds and collect those the pacer accepts, so no real clock is
 * involved. The pacer keeps state between calls, so times must be passed in order.
 */
#include "platform/host/FramePacer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The callback times (ms) that became ticks.
std::vector<double> ticks(platform::FramePacer& pacer, const std::vector<double>& callbacks, double framesPerSecond)
{
    std::vector<double> due;
    for (const double now : callbacks) {
        if (pacer.due(now, framesPerSecond)) {
            due.push_back(now);
        }
    }
    return due;
}

std::vector<double> display(double from, double hertz, int count, double wobble = 0)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        // The wobble alternates in sign, so neighbouring callbacks are off in opposite directions.
        times.push_back(from + i * 1000 / hertz + (i % 2 == 0 ? wobble : -wobble));
    }
    return times;
}

TEST(FramePacer, ThirtyTicksASecondFromA60HzDisplayThatWobbles)
{
    platform::FramePacer pacer;
    const std::vector<double> due = ticks(pacer, display(1000, 60, 120, 1.5), 30);
    // 120 callbacks at 60 Hz last two seconds, which makes 60 ticks.
    EXPECT_EQ(due.size(), 60u);
    for (size_t i = 1; i < due.size(); ++i) {
        // Two wobbles of 1.5 ms can shift a gap by 3 ms at most.
        EXPECT_NEAR(due[i] - due[i - 1], 1000.0 / 30, 3.1) << "tick " << i;
    }
}

TEST(FramePacer, FourTicksASecondFromA120HzDisplay)
{
    platform::FramePacer pacer;
    EXPECT_EQ(ticks(pacer, display(0, 120, 240), 4).size(), 8u);
}

TEST(FramePacer, AfterAStallTicksStartAgainInsteadOfCatchingUp)
{
    platform::FramePacer pacer;
    ticks(pacer, display(0, 60, 30), 30);
    // The first callback after the gap ticks at once, and the next tick comes two callbacks later,
    // about 33.3 ms on.
    EXPECT_THAT(ticks(pacer, display(5000, 60, 4), 30), testing::ElementsAre(5000, 5000 + 2000.0 / 60));
}

TEST(FramePacer, AHigherRateTakesEffectAtOnce)
{
    platform::FramePacer pacer;
    EXPECT_TRUE(pacer.due(0, 4));
    EXPECT_FALSE(pacer.due(20, 4));
    // The tick due at 250 at the old rate comes one new period after the change instead.
    EXPECT_FALSE(pacer.due(40, 30));
    // One period after 40 is 73.3, so a callback slightly early is accepted.
    EXPECT_TRUE(pacer.due(72, 30));
    EXPECT_FALSE(pacer.due(90, 30));
    EXPECT_TRUE(pacer.due(105, 30));
}

}  // namespace
