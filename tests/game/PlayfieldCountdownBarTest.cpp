#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/PlayfieldFixture.h"
#include "game/playfield/CountdownBar.h"

namespace {

constexpr double W = 720;
constexpr double H = 1280;
// Two rims and the band come before the blocks, the glow's patches after them.
constexpr int32_t GLOW_PATCHES = 6;
constexpr int32_t FRAME_TRIANGLES = 6 + 2 * GLOW_PATCHES;
// Three quads of four vertices come first: 3 × 4 = 12.
constexpr int32_t FIRST_BLOCK_VERTEX = 12;

class PlayfieldCountdownBarTest : public PlayfieldFixture {
protected:
    double value(int32_t vertex, int32_t offset) const {
        return bar.mesh().vertexData()[9 * vertex + offset];
    }
    int32_t blocks() const { return (bar.mesh().triCount() - FRAME_TRIANGLES) / 2; }
    // Upper minus lower edge of block k, in normalised units.
    double blockHeight(int32_t k) const {
        const int32_t first = FIRST_BLOCK_VERTEX + 4 * k;
        return value(first + 2, 1) - value(first, 1);
    }

    CountdownBar bar;
    const double u = 3 / W;
    // With these sizes this is 9.6u − u = 8.6u, about 0.036.
    const double fullHeight = u * 6 * H / 800 - u;
};

// At 720 pixels a block and its gap take 0.0583 of the band: 18 blocks start inside it, the last
// cut at its end, and none beyond.
TEST_F(PlayfieldCountdownBarTest, OneBlockPerStartedSecondTheLastInProportion) {
    const struct {
        double time;
        int32_t blocks;
        double lastShare;
    } cases[] = {{20000, 18, 1}, {12500, 13, 0.5}, {999, 1, 0.999}, {1000, 1, 1}, {0, 0, 0}, {35000, 18, 1}};
    for (const auto& c : cases) {
        bar.updateTimerMesh(c.time, 0, 0, W, H);
        ASSERT_EQ(blocks(), c.blocks) << c.time;
        for (int32_t k = 0; k + 1 < c.blocks; ++k) {
            EXPECT_NEAR(blockHeight(k), fullHeight, 1e-12) << c.time << " block " << k;
        }
        if (c.blocks > 0) {
            EXPECT_NEAR(blockHeight(c.blocks - 1), fullHeight * c.lastShare, 1e-12) << c.time;
        }
    }
}

TEST_F(PlayfieldCountdownBarTest, BlocksRunOutwardAndPulseWithTheWave) {
    bar.updateTimerMesh(20000, 0, 0, W, H);
    const double pitch = 0.05 + 2 * u;
    EXPECT_NEAR(value(FIRST_BLOCK_VERTEX + 4 * 3, 0), 3 * pitch, 1e-12);
    EXPECT_NEAR(value(FIRST_BLOCK_VERTEX + 4 * 3 + 1, 0), 3 * pitch + 0.05, 1e-12);
    const struct {
        double wave;
        int32_t k;
        double r, g, b;
    } cases[] = {{0, 0, 1, 1, 1.5}, {0, 10, 0.6, 0.6, 0.85}, {2.75, 0, 1, -1.75, -4}, {-2.25, 0, 1, 3.25, 6}};
    // For block 0 the wave is taken off green once and off blue twice: 2.75 gives 1 − 2.75 = −1.75
    // and 1.5 − 5.5 = −4.
    for (const auto& c : cases) {
        bar.updateTimerMesh(20000, c.wave, 0, W, H);
        const int32_t first = FIRST_BLOCK_VERTEX + 4 * c.k;
        EXPECT_NEAR(value(first, 3), c.r, 1e-12) << c.wave << " " << c.k;
        EXPECT_NEAR(value(first, 4), c.g, 1e-12) << c.wave << " " << c.k;
        EXPECT_NEAR(value(first, 5), c.b, 1e-12) << c.wave << " " << c.k;
    }
}

TEST_F(PlayfieldCountdownBarTest, TheFrameGlowsAtTheRimsAndFadesToTheCentre) {
    bar.updateTimerMesh(5000, 0, 0, W, H);
    // Upper rim at −u, twice the frame colour, black 2u above.
    EXPECT_NEAR(value(0, 1), -u, 1e-12);
    EXPECT_EQ(value(0, 3), 0.5);
    EXPECT_EQ(value(0, 5), 1.7);
    EXPECT_NEAR(value(2, 1), u, 1e-12);
    EXPECT_EQ(value(2, 3), 0);
    // The band: black at x 0, the frame colour at x 1.
    EXPECT_EQ(value(8, 0), 0);
    EXPECT_EQ(value(8, 5), 0);
    EXPECT_EQ(value(9, 0), 1);
    EXPECT_EQ(value(9, 5), 0.85);
}

// Soft on every side: white only along the blocks' end, black at its inner end five blocks in,
// at its outer end 10u out, and 4u above and below the blocks.
TEST_F(PlayfieldCountdownBarTest, AFlashGlowsSoftlyAtTheBlocksEnd) {
    bar.updateTimerMesh(12000, 0, 1, W, H);
    const int32_t first = bar.mesh().lastVertexId() + 1 - 4 * GLOW_PATCHES;
    const double end = 12 * (0.05 + 2 * u);
    const double yb = -u * 6 * H / 800;
    const double yt = -u;
    double lowest = 0;
    double highest = -1;
    for (int32_t v = first; v <= bar.mesh().lastVertexId(); ++v) {
        const double x = value(v, 0);
        const double y = value(v, 1);
        const double grey = value(v, 3);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_EQ(value(v, 4), grey);
        EXPECT_EQ(value(v, 5), grey);
        const bool onEnd = std::abs(x - end) < 1e-12;
        const bool insideBlocks = y > yb - 1e-12 && y < yt + 1e-12;
        EXPECT_EQ(grey, onEnd && insideBlocks ? 1 : 0) << "vertex " << v << " at " << x << ", " << y;
        EXPECT_GE(x, end - 5 * 0.05 - 1e-12);
        EXPECT_LE(x, end + 10 * u + 1e-12);
    }
    EXPECT_NEAR(lowest, yb - CountdownBar::GLOW_REACH * u, 1e-12);
    EXPECT_NEAR(highest, yt + CountdownBar::GLOW_REACH * u, 1e-12);
    // Blocks that would reach beyond the band end at it, and so does the glow's brightest edge.
    bar.updateTimerMesh(30000, 0, 1, W, H);
    const int32_t cut = bar.mesh().lastVertexId() + 1 - 4 * GLOW_PATCHES;
    EXPECT_EQ(value(cut + 1, 0), 1);
    EXPECT_EQ(value(cut + 1, 3), 1);
    // Without a flash it is black.
    bar.updateTimerMesh(12000, 0, 0, W, H);
    ASSERT_EQ(bar.mesh().lastVertexId() + 1 - 4 * GLOW_PATCHES, first);
    for (int32_t v = first; v <= bar.mesh().lastVertexId(); ++v) EXPECT_EQ(value(v, 3), 0);
}

// The depth the layout keeps free below the base line: the bar, and the stronger of rim and glow.
TEST_F(PlayfieldCountdownBarTest, ItsDepthBelowTheBaseLineInPixels) {
    EXPECT_NEAR(CountdownBar::depthBelowBase(W, H), (u * 6 * H / 800 + 4 * u) * H / 2, 1e-12);
}

} // namespace
