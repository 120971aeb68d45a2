/*
 * Checks the spring animation and the copy rules of a circle by plain arithmetic, with no stage or
 * harness. Each case builds circles from chosen numbers, calls step or copy directly and compares
 * the fields with values worked out by hand.
 */
#include "game/PushPoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PushPoint circle(double size, double vel, double speed, double active) {
    PushPoint p;
    p.setXYZ(3, 4, 0);
    p.animSize = size;
    p.animVel = vel;
    p.animSpeed = speed;
    p.activeState = active;
    return p;
}

TEST(GamePushPoint, StepIsADampedSpringTowardTheTarget) {
    PushPoint p = circle(0.5, 2, 0.5, 0);
    p.step(100, 1.5, 1);
    // The velocity halves every 100 ms and takes the spring term once.
    EXPECT_DOUBLE_EQ(p.animVel, 2 * 0.5 + 1 * 0.2);
    // The size moves by the velocity already updated in this step, 1.2, so it grows by 1.5 to 2
    // and overshoots the target of 1.5.
    EXPECT_DOUBLE_EQ(p.animSize, 0.5 + 1.2 * 0.5 * 100 * 0.025);
    EXPECT_DOUBLE_EQ(p.activeState, 1 - std::pow(0.995, 100));
}

TEST(GamePushPoint, WithoutTimeTheSizeStandsButTheVelocityTakesTheSpring) {
    PushPoint p = circle(0.5, 0, 0.5, 0.25);
    p.step(0, 1.5, 1);
    EXPECT_EQ(p.animSize, 0.5);
    // The spring term is not scaled by time: (1.5 - 0.5) * 0.2 even for 0 ms.
    EXPECT_DOUBLE_EQ(p.animVel, 0.2);
    EXPECT_EQ(p.activeState, 0.25);
}

TEST(GamePushPoint, SizeNeverFallsBelowZeroAndThereTheVelocityStops) {
    PushPoint p = circle(0.1, -5, 0.7, 1);
    p.step(33, 0, 0);
    // The damped velocity is still about -4, which would carry the size to about -2.2.
    EXPECT_EQ(p.animSize, 0);
    EXPECT_EQ(p.animVel, 0);
    EXPECT_DOUBLE_EQ(p.activeState, std::pow(0.995, 33));
}

TEST(GamePushPoint, CopyTakesPositionAndAnimationButNotTheTouchState) {
    PushPoint from = circle(1.25, 0.5, 0.4, 0.9);
    from.isTouched = true;
    PushPoint to = circle(0, 0, 0, 0.1);
    to.isTouched = false;
    V3& result = to.copy(from);
    EXPECT_EQ(&result, &to);
    EXPECT_EQ(to.x, 3);
    EXPECT_EQ(to.y, 4);
    EXPECT_EQ(to.animSize, 1.25);
    EXPECT_EQ(to.animVel, 0.5);
    EXPECT_EQ(to.animSpeed, 0.4);
    EXPECT_EQ(to.activeState, 0.1);
    EXPECT_FALSE(to.isTouched);
    to.copy(V3(7, 8, 9)); // a plain vector gives only its position
    EXPECT_EQ(to.z, 9);
    EXPECT_EQ(to.animSize, 1.25);
}

} // namespace
