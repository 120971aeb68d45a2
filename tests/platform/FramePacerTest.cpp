#include "platform/host/FramePacer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The callback times (ms) that became ticks.
std::vector<double> ticks(platform::FramePacer& pacer, const std::vector<double>& callbacks,
                          double framesPerSecond) {
    std::vector<double> due;
    for (const double now : callbacks) {
        if (pacer.due(now, framesPerSecond)) {
            due.push_back(now);
        }
    }
    return due;
}

std::vector<double> display(double from, double hertz, int count, double wobble = 0) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        times.push_back(from + i * 1000 / hertz + (i % 2 == 0 ? wobble : -wobble));
    }
    return times;
}

TEST(FramePacer, ThirtyTicksASecondFromA60HzDisplayThatWobbles) {
    platform::FramePacer pacer;
    const std::vector<double> due = ticks(pacer, display(1000, 60, 120, 1.5), 30);
    EXPECT_EQ(due.size(), 60u);
    for (size_t i = 1; i < due.size(); ++i) {
        EXPECT_NEAR(due[i] - due[i - 1], 1000.0 / 30, 3.1) << "tick " << i;
    }
}

TEST(FramePacer, FourTicksASecondFromA120HzDisplay) {
    platform::FramePacer pacer;
    EXPECT_EQ(ticks(pacer, display(0, 120, 240), 4).size(), 8u);
}

TEST(FramePacer, AfterAStallTicksStartAgainInsteadOfCatchingUp) {
    platform::FramePacer pacer;
    ticks(pacer, display(0, 60, 30), 30);
    EXPECT_THAT(ticks(pacer, display(5000, 60, 4), 30), testing::ElementsAre(5000, 5000 + 2000.0 / 60));
}

TEST(FramePacer, AHigherRateTakesEffectAtOnce) {
    platform::FramePacer pacer;
    EXPECT_TRUE(pacer.due(0, 4));
    EXPECT_FALSE(pacer.due(20, 4));
    // The tick due at 250 at the old rate comes one new period after the change instead.
    EXPECT_FALSE(pacer.due(40, 30));
    EXPECT_TRUE(pacer.due(72, 30));
    EXPECT_FALSE(pacer.due(90, 30));
    EXPECT_TRUE(pacer.due(105, 30));
}

// A host that waits for its ticks (as the desktop host does): it sleeps until the next tick is
// due or an event wakes it. `rates` gives the events: at time first the rate becomes second.
std::vector<double> waitingHostTicks(const std::vector<std::pair<double, double>>& rates, double until) {
    platform::FramePacer pacer;
    std::vector<double> due;
    double now = 0;
    double framesPerSecond = 30;
    auto event = rates.begin();
    while (now < until) {
        if (pacer.due(now, framesPerSecond)) {
            due.push_back(now);
            continue;
        }
        const double wakeUp = now + pacer.millisecondsUntilDue(now, framesPerSecond);
        if (event != rates.end() && event->first <= wakeUp) {
            now = event->first;
            framesPerSecond = event->second;
            ++event;
        } else {
            now = wakeUp;
        }
    }
    return due;
}

std::vector<double> spacings(const std::vector<double>& ticks, double from, double until) {
    std::vector<double> spacings;
    for (size_t i = 1; i < ticks.size(); ++i) {
        if (ticks[i - 1] >= from && ticks[i] <= until) {
            spacings.push_back(ticks[i] - ticks[i - 1]);
        }
    }
    return spacings;
}

TEST(FramePacer, AWaitingHostFollowsARateChangeFrom30To4AndBackAtOnceWithoutABurst) {
    // Focus goes at 1010 ms and comes back at 2100 ms, in the middle of a wait of 250 ms.
    const std::vector<double> due = waitingHostTicks({{1010, 4}, {2100, 30}}, 3090);
    using testing::DoubleNear;
    using testing::Each;
    EXPECT_THAT(spacings(due, 0, 1000), Each(DoubleNear(1000.0 / 30, 1e-9)));
    EXPECT_THAT(spacings(due, 1100, 2100), Each(DoubleNear(250, 1e-9)));
    const auto firstAfterFocus = std::find_if(due.begin(), due.end(), [](double t) { return t > 2100; });
    ASSERT_NE(firstAfterFocus, due.end());
    EXPECT_LE(*firstAfterFocus, 2100 + 1000.0 / 30) << "the higher rate waited for the slow tick";
    EXPECT_THAT(spacings(due, 2100, 3100), Each(DoubleNear(1000.0 / 30, 1e-9))) << "a burst of catching up";
    EXPECT_EQ(spacings(due, 2100, 3100).size(), 28u);
}

} // namespace
