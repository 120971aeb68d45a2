#pragma once

#include <cstdint>
#include <memory>

#include "orvik/math/M44.h"
#include "orvik/resources/CTXMesh.h"

class CTXBatch;

// The score history: one vertical bar per point of the game, as tall as the time that remained
// when it was scored (up to 25 s), bright green for a quick point and blue otherwise. The newest bar stands
// just left of the centre line, older ones further left; a mirrored copy shows the same history
// to the right. The slots are reused round-robin, so from the 121st point on each new bar
// replaces the oldest.
class ScoreHistory {
public:
    static constexpr int32_t STAT_KEEP = 120;
    // Both in steps of 1/w normalised units: a bar is 5 pixels wide, bars are 6 pixels apart.
    static constexpr double BAR_WIDTH = 10;
    static constexpr double BAR_GAP = 2;
    // Screens narrower than this draw the bars lower in proportion.
    static constexpr double FULL_HEIGHT_WIDTH = 600;
    // A bar grows with the remaining time up to this many ms, so that the history keeps to its
    // band below the button bar however much time a fast player gathers.
    static constexpr double TALLEST_TIME = 25000;

    // The height in pixels of the tallest bar on a layout of that width.
    static double tallestBar(double width);

    ScoreHistory();

    // An empty history for a new game.
    void initMeshStats();
    // Writes the bar of the point that made the score `score`; time is the remaining time with
    // that point's bonus, prevDeltaTime the time since the previous point (0 for the first) and
    // timeBonus the mode's, all in ms. width is the width the layout uses, height the screen's.
    void updateStatsTex(int32_t score, double time, double prevDeltaTime, double timeBonus, double width,
                        double height);
    // Both copies for the current score, standing on baseY, into the batch in the material set;
    // xScale squeezes them onto a portrait area narrower than the screen (1 on a portrait screen).
    void draw(CTXBatch& batch, M44& matrix, int32_t score, double width, double xScale, double baseY);

    const CTXMesh& mesh() const { return *_meshStats; }
    int32_t meshStatsIndexOffset() const { return _meshStatsIndexOffset; }

private:
    std::unique_ptr<CTXMesh> _meshStats;
    int32_t _meshStatsIndexOffset = 0;
};
