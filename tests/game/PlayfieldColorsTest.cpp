/*
 * Checks how the field's colours approach a mode's palette with each updateColors call, how the
 * remaining time pulls the live colour towards the warning, and how a touch blends it. Each update
 * builds on the one before, so every case starts from fresh FieldColors.
 */
#include <gtest/gtest.h>

#include "game/ColorTable.h"
#include "game/playfield/FieldColors.h"
#include "orvik/math/V3.h"

namespace {

// Easy's: background (0, 0, 0.02), circles (0.5, 0.75, 1.3), active (2.5, 2, 1), warning
// (1.5, 0.75, 0.3), touched (0.75, 2.5, 0.3).
const ColorTable EASY = ColorTable::ofMode(0);

void expectColor(const V3& actual, double r, double g, double b, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, r, tolerance);
    EXPECT_NEAR(actual.y, g, tolerance);
    EXPECT_NEAR(actual.z, b, tolerance);
}

TEST(PlayfieldColorsTest, EachFrameCoversAFixedShareOfTheWayToTheModesColours) {
    FieldColors colors;
    expectColor(colors.colInActive(), 0.5, 0.5, 1);
    expectColor(colors.colBackground(), 0, 0, 0);
    // One step covers 5% of the gap: the inactive green goes from 0.5 to 0.5 + 0.05 * (0.75 - 0.5)
    // = 0.5125.
    colors.updateColors(EASY, 20000);
    expectColor(colors.colInActive(), 0.5, 0.5125, 1.015);
    expectColor(colors.colBackground(), 0, 0, 0.001);
    expectColor(colors.colTouched(), 0.75, 2.5, 0.3);
    expectColor(colors.colActive(), 2.5, 2, 1);
    // After 400 steps 0.95^400 of the gap is left, about 1e-9, hence the wider tolerance.
    for (int frame = 1; frame < 400; ++frame) {
        colors.updateColors(EASY, 20000);
    }
    expectColor(colors.colInActive(), 0.5, 0.75, 1.3, 1e-8);
}

TEST(PlayfieldColorsTest, TheLiveColourTurnsToTheWarningOverTheLastTenSeconds) {
    const struct {
        double time;
        double warning;
    } cases[] = {{20000, 0}, {10000, 0}, {5000, 0.5}, {0, 1}};
    for (const auto& c : cases) {
        FieldColors colors;
        colors.updateColors(EASY, c.time);
        // At time 5000 the target red is half way, 2, so one step gives 2.5 * 0.95 + 2 * 0.05 =
        // 2.475.
        const double r = 2.5 * 0.95 + (2.5 * (1 - c.warning) + 1.5 * c.warning) * 0.05;
        const double b = 1 * 0.95 + (1 * (1 - c.warning) + 0.3 * c.warning) * 0.05;
        expectColor(colors.colActive(), r, 2 * 0.95 + (2 * (1 - c.warning) + 0.75 * c.warning) * 0.05, b);
    }
}

TEST(PlayfieldColorsTest, TheLiveColourMixesActiveAndTouchedByTheTouchState) {
    const FieldColors colors;
    V3 color;
    expectColor(colors.liveColor(0, color), 2.5, 2, 1);
    expectColor(colors.liveColor(1, color), 0.75, 2.5, 0.3);
    expectColor(colors.liveColor(0.5, color), 1.625, 2.25, 0.65);
}

} // namespace
