#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/PlayfieldFixture.h"
#include "game/playfield/ScoreHistory.h"
#include "orvik/CTXBatch.h"

namespace {

using Op = platform::RecordingGpu::Op;

constexpr double W = 720;
constexpr double H = 1280;

class PlayfieldScoreHistoryTest : public PlayfieldFixture {
protected:
    // Position, colour and texture coordinates of a vertex: nine values.
    std::array<double, 9> vertex(int32_t index) const {
        std::array<double, 9> values{};
        const auto data = history.mesh().vertexData();
        // The data is one flat run, so vertex 4 starts at value 36.
        std::copy_n(data.begin() + 9 * index, 9, values.begin());
        return values;
    }
    // Point numbers start at 1 again on each call, though the slots go on from where they were.
    // The default delta of 2000 is over a tenth of the 5000 bonus, which gives blue bars.
    void score(int32_t points, double time = 15000, double delta = 2000) {
        for (int32_t n = 1; n <= points; ++n) {
            history.updateStatsTex(n, time, delta, 5000, W, H);
        }
    }

    ScoreHistory history;
};

TEST_F(PlayfieldScoreHistoryTest, StartsWith120EmptySlotsOfFourVertices) {
    EXPECT_EQ(history.mesh().lastVertexId(), 4 * ScoreHistory::STAT_KEEP - 1);
    EXPECT_EQ(history.mesh().triCount(), 2 * ScoreHistory::STAT_KEEP);
    for (const double value : history.mesh().vertexData()) {
        ASSERT_EQ(value, 0);
    }
    // The triangles of slot 1, relative to its last vertex.
    const auto indices = history.mesh().indexArray();
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 6, indices.begin() + 12),
              (std::vector<uint32_t>{7, 6, 5, 7, 5, 4}));
}

TEST_F(PlayfieldScoreHistoryTest, ABarIsGreenForAQuickPointAndBlueOtherwise) {
    const struct {
        double delta;
        double timeBonus;
        std::array<double, 3> top;
    } cases[] = {
        {0, 5000, {2, 3, 1}}, // the first point of a game
        {499, 5000, {2, 3, 1}},   {500, 5000, {0.6, 1, 2}},  {399, 4000, {2, 3, 1}},
        {400, 4000, {0.6, 1, 2}}, {3000, 4500, {0.6, 1, 2}},
    };
    for (const auto& c : cases) {
        history.initMeshStats();
        history.updateStatsTex(7, 15000, c.delta, c.timeBonus, W, H);
        const double x0 = 7 * 12 / W;
        const double top = 15000 / (150 * H);
        EXPECT_EQ(vertex(3), (std::array<double, 9>{x0, top, 0, c.top[0], c.top[1], c.top[2], 1, 0, 0}))
            << c.delta;
        EXPECT_EQ(vertex(2),
                  (std::array<double, 9>{x0 + 10 / W, top, 0, c.top[0], c.top[1], c.top[2], 1, 0, 0}));
        EXPECT_EQ(vertex(1), (std::array<double, 9>{x0 + 10 / W, 0, 0, 0, 0, 0, 1, 0, 0}));
        EXPECT_EQ(vertex(0), (std::array<double, 9>{x0, 0, 0, 0, 0, 0, 1, 0, 0}));
    }
}

TEST_F(PlayfieldScoreHistoryTest, The121stPointOverwritesTheFirstPointsSlot) {
    score(120);
    EXPECT_EQ(vertex(0)[0], 1 * 12 / W);
    // The slot wraps to 0 but the counter does not: it goes on to 121.
    history.updateStatsTex(121, 9000, 2000, 5000, W, H);
    EXPECT_EQ(history.meshStatsIndexOffset(), 121);
    EXPECT_EQ(vertex(0)[0], 121 * 12 / W);
    EXPECT_EQ(vertex(3)[1], 9000 / (150 * H));
    // The second point's bar is still there.
    EXPECT_EQ(vertex(4)[0], 2 * 12 / W);
}

// However much time a fast player gathers, a bar grows no taller than at 25 s: the history keeps
// to its band below the button bar.
TEST_F(PlayfieldScoreHistoryTest, BarsGrowWithTheTimeUpTo25Seconds) {
    for (const double time : {24000.0, 25000.0, 60000.0}) {
        history.initMeshStats();
        history.updateStatsTex(3, time, 2000, 5000, W, H);
        EXPECT_EQ(vertex(3)[1], std::min(time, 25000.0) / (150 * H)) << time;
    }
    EXPECT_DOUBLE_EQ(ScoreHistory::tallestBar(720), 25000 / 300.0);
    EXPECT_DOUBLE_EQ(ScoreHistory::tallestBar(360), 25000 / 300.0 * 0.6);
}

TEST_F(PlayfieldScoreHistoryTest, ANewGameStartsEmpty) {
    score(3);
    history.initMeshStats();
    EXPECT_EQ(history.meshStatsIndexOffset(), 0);
    for (const double value : history.mesh().vertexData()) {
        ASSERT_EQ(value, 0);
    }
}

TEST_F(PlayfieldScoreHistoryTest, BothCopiesOfTheBarsScoredStandOnTheBaseLineTheSecondMirrored) {
    M44 matrix;
    score(5);
    const struct {
        double width;
        double heightScale;
    } cases[] = {{720, 1}, {600, 1}, {480, 0.8}, {360, 0.6}};
    for (const auto& c : cases) {
        CTXBatch batch;
        history.draw(batch, matrix, 5, c.width, 1, c.width / H);
        // The empty slots are left out.
        ASSERT_EQ(batch.vertexCount(), 2 * 5 * 4) << c.width;
        // The top-left corner, the first of the first bar in each copy, in single precision as the
        // GPU takes it: x maps to x + tx, then to −(x + tx).
        const double tx = -(5 + 0.5) * 12 / c.width;
        const double x0 = 12 / W;
        const double top = 15000 / (150 * H);
        const auto v = batch.vertices();
        const std::size_t first = 0;
        const std::size_t mirrored = 5 * 4 * CTXBatch::FLOATS_PER_VERTEX;
        EXPECT_NEAR(v[first], x0 + tx, 1e-6);
        EXPECT_NEAR(v[mirrored], -(x0 + tx), 1e-6);
        for (const std::size_t corner : {first, mirrored}) {
            EXPECT_NEAR(v[corner + 1], top * c.heightScale + c.width / H, 1e-6) << c.width;
        }
    }
    // Neither scoring nor drawing reaches the GPU: the batch uploads the frame's vertices.
    gpu().clearCalls();
    score(2);
    CTXBatch batch;
    history.draw(batch, matrix, 7, W, 1, W / H);
    EXPECT_EQ(gpu().count(Op::UploadVertices), 0);
    EXPECT_EQ(gpu().count(Op::DrawTriangles), 0);
}

} // namespace
