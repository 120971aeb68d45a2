/*
 * Pins down MathUtil's integer and plane geometry helpers, edge cases included. The power-of-two
 * and segment checks run over tables or single values, while the circle tests preset their out
 * vectors to 9 where a missing write must show. Several expectations fix results a caller may not
 * expect, such as 0 counting as a power of two.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "math/MathExpect.h"
#include "orvik/math/MathUtil.h"

namespace {

// Rounding goes up rather than to the closer neighbour: 129 gives 256 although 128 is nearer. Zero
// stays 0, and -5 gives 0.
TEST(MathUtil, NearestPow2) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {129, 256},
        {256, 256},
        {257, 512},
        {360, 512},
        {-5, 0},
        {(1 << 30) - 1, 1 << 30},
        {1 << 30, 1 << 30},
        // Beyond 2^30 the result wraps in 32-bit arithmetic.
        {(1 << 30) + 1, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(MathUtil::nearestPow2(x), expected) << "x = " << x;
    }
}

TEST(MathUtil, IsPow2) {
    EXPECT_TRUE(MathUtil::isPow2(0));
    EXPECT_TRUE(MathUtil::isPow2(1));
    EXPECT_TRUE(MathUtil::isPow2(1024));
    EXPECT_TRUE(MathUtil::isPow2(std::numeric_limits<int32_t>::min()));
    EXPECT_FALSE(MathUtil::isPow2(6));
    EXPECT_FALSE(MathUtil::isPow2(-4));
}

struct SegmentCase {
    double px, py, vx, vy, wx, wy;
    double distance;
};

TEST(MathUtil, DistToSegment) {
    const SegmentCase cases[] = {
        {0, 1, -1, 0, 1, 0, 1},   // above the middle
        {3, 0, -1, 0, 1, 0, 2},   // beyond w
        {-4, 4, -1, 0, 1, 0, 5},  // before v
        {3, 4, 0, 0, 0, 0, 5},    // v equal to w
        {0.5, 0, -1, 0, 1, 0, 0}, // on the segment
    };
    for (const SegmentCase& c : cases) {
        EXPECT_DOUBLE_EQ(MathUtil::distToSegment(c.px, c.py, c.vx, c.vy, c.wx, c.wy), c.distance);
        EXPECT_DOUBLE_EQ(MathUtil::distToSegmentSquared(c.px, c.py, c.vx, c.vy, c.wx, c.wy),
                         c.distance * c.distance);
    }
}

TEST(MathUtil, CircleLineIntersectionsInTheOrderOfTheLine) {
    V3 out1(9, 9, 9), out2(9, 9, 9);
    EXPECT_EQ(MathUtil::calcCircleLineIntersections(-2, 0, 2, 0, 0, 0, 1, out1, out2), 2);
    expectNear(out1, {-1, 0, 0});
    expectNear(out2, {1, 0, 0});

    // Both given points lie outside the circle, yet two hits come back: they define an endless
    // line, not a segment.
    EXPECT_EQ(MathUtil::calcCircleLineIntersections(2, 0, 3, 0, 0, 0, 1, out1, out2), 2);
    expectNear(out1, {-1, 0, 0});
    expectNear(out2, {1, 0, 0});

    EXPECT_EQ(MathUtil::calcCircleLineIntersections(5, 9, 5, 7, 5, 3, 2, out1, out2), 2);
    expectNear(out1, {5, 5, 0});
    expectNear(out2, {5, 1, 0});
}

TEST(MathUtil, CircleLineTouchingAndMissing) {
    V3 out1(9, 9, 9), out2(9, 9, 9);
    // A touching line writes out1 alone, so callers must read no more points than the count
    // allows.
    EXPECT_EQ(MathUtil::calcCircleLineIntersections(-2, 1, 2, 1, 0, 0, 1, out1, out2), 1);
    expectNear(out1, {0, 1, 0});
    expectNear(out2, {9, 9, 9}, 0);

    V3 untouched1(9, 9, 9), untouched2(9, 9, 9);
    EXPECT_EQ(MathUtil::calcCircleLineIntersections(-2, 2, 2, 2, 0, 0, 1, untouched1, untouched2), 0);
    expectNear(untouched1, {9, 9, 9}, 0);
    expectNear(untouched2, {9, 9, 9}, 0);
}

TEST(MathUtil, CircleLineWithAEqualToBGivesNaN) {
    V3 out1, out2;
    // The count is 2 even here, so it alone does not show that the points are usable.
    EXPECT_EQ(MathUtil::calcCircleLineIntersections(1, 1, 1, 1, 0, 0, 1, out1, out2), 2);
    EXPECT_TRUE(std::isnan(out1.x));
}

TEST(MathUtil, RayCircleDistance) {
    EXPECT_DOUBLE_EQ(MathUtil::calcRayCircleDistance(-3, 0, -2, 0, 0, 0, 1), 2);
    // The result is in units of the distance between the ray's two points: the hit is 2 away and
    // the points are 2 apart, which gives 1.
    EXPECT_DOUBLE_EQ(MathUtil::calcRayCircleDistance(-3, 0, -1, 0, 0, 0, 1), 1);
    // -1 means no hit ahead: here for a start inside the circle, then for a circle behind the
    // start and for a ray passing above it.
    EXPECT_EQ(MathUtil::calcRayCircleDistance(0, 0, 1, 0, 0, 0, 1), -1);
    EXPECT_EQ(MathUtil::calcRayCircleDistance(3, 0, 4, 0, 0, 0, 1), -1);
    EXPECT_EQ(MathUtil::calcRayCircleDistance(-3, 2, -2, 2, 0, 0, 1), -1);
}

} // namespace
