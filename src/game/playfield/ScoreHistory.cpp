/*
 * Keeps the bars of past points in a ring of preallocated quads. updateStatsTex overwrites one
 * slot at an x fixed by the score, and draw shifts the whole mesh left as the score grows, so
 * older bars need no rewriting.
 */
#include "game/playfield/ScoreHistory.h"

#include <algorithm>

#include "orvik/CTXBatch.h"

ScoreHistory::ScoreHistory() { initMeshStats(); }

void ScoreHistory::initMeshStats() {
    if (_meshStats) {
        _meshStats->dispose();
    }
    _meshStats = std::make_unique<CTXMesh>(false, true, true);
    for (int32_t slot = 0; slot < STAT_KEEP; ++slot) {
        for (int corner = 0; corner < 4; ++corner) {
            _meshStats->pushNamedData();
        }
        _meshStats->pushTriangle(-1, -2, -3).pushTriangle(-1, -3, -4);
    }
    _meshStatsIndexOffset = 0;
}

void ScoreHistory::updateStatsTex(int32_t score, double time, double prevDeltaTime, double timeBonus,
                                  double width, double height) {
    // With a bonus of 2000 ms, a point is quick below 200 ms; exactly 200 is not.
    const bool quick = prevDeltaTime < timeBonus / 10;
    const double r = quick ? 1 : 0.3;
    const double g = quick ? 1.5 : 0.5;
    const double b = quick ? 0.5 : 1;
    const double x0 = score * (BAR_WIDTH + BAR_GAP) / width;
    const double x1 = x0 + BAR_WIDTH / width;
    // For 30000 ms on an 800 pixel screen, the cap gives 25000 / 120000, about 0.208 of the half
    // height or 83 pixels, in agreement with tallestBar at full width.
    const double top = std::min(time, TALLEST_TIME) / (150 * height);
    const int32_t slot = _meshStatsIndexOffset % STAT_KEEP;
    ++_meshStatsIndexOffset;
    _meshStats->setNamedData(4 * slot + 3, x0, top, 0, 0, 0, 0, 2 * r, 2 * g, 2 * b, 1)
        .setNamedData(4 * slot + 2, x1, top, 0, 0, 0, 0, 2 * r, 2 * g, 2 * b, 1)
        .setNamedData(4 * slot + 1, x1, 0, 0, 0, 0, 0, 0, 0, 0, 1)
        .setNamedData(4 * slot, x0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

double ScoreHistory::tallestBar(double width) {
    return TALLEST_TIME / 300 * std::min(FULL_HEIGHT_WIDTH, width) / FULL_HEIGHT_WIDTH;
}

// Only the slots written so far: the others are empty.
void ScoreHistory::draw(CTXBatch& batch, M44& matrix, int32_t score, double width, double xScale,
                        double baseY) {
    const double s = std::min(FULL_HEIGHT_WIDTH, width) / FULL_HEIGHT_WIDTH;
    // At width 600 each point moves the mesh by 12 / 600 = 0.02. The translation is set after the
    // scale, so xScale is multiplied in here.
    const double x = -(score + 0.5) * (BAR_WIDTH + BAR_GAP) / width * xScale;
    const int32_t triangles = 2 * std::min(_meshStatsIndexOffset, STAT_KEEP);
    const CTXBatch::Rgba white{1, 1, 1, 1};
    batch.appendQuadsAndMirror(*_meshStats, matrix.idt().scale(xScale, s, 1).setTranslation(x, baseY, 0),
                               white, {}, 0, triangles);
}
