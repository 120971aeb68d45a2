#pragma once

#include <memory>

#include "orvik/math/M44.h"
#include "orvik/resources/CTXMesh.h"

class CTXBatch;

// The countdown bar just below the score history's base line: a framed band with one block per
// started second of remaining time, growing from the centre outward, and a soft white glow at
// the blocks' end after a time bonus. Built in normalised units for the right half and drawn twice,
// the second copy mirrored onto the left half.
class CountdownBar {
public:
    // The glow after a time bonus reaches this many units u above and below the blocks at its
    // full strength; the rim reaches RIM_REACH.
    static constexpr double GLOW_REACH = 4;
    static constexpr double RIM_REACH = 2;
    // The frame's colour; the rims glow at twice it, the band fades from it to black at the centre.
    static constexpr double FRAME_RED = 0.25;
    static constexpr double FRAME_GREEN = 0.35;
    static constexpr double FRAME_BLUE = 0.85;

    CountdownBar();

    // The warning pulse of the blocks: 0 while ten seconds or more remain, then oscillating with
    // a period of about 628 ms and an amplitude growing to the range −2.25 to 2.75 at time 0.
    // sinceStart is the time since the application started, time the remaining time, both in ms.
    static double wave(double sinceStart, double time);

    // Rebuilds the bar for the remaining time (ms), the warning pulse and the flash strength.
    // width is the width the layout uses, height the screen's, both in pixels.
    void updateTimerMesh(double time, double wave, double flashFactor, double width, double height);
    // How far the bar with its rim and its strongest glow reaches below the base line, in pixels.
    static double depthBelowBase(double width, double height);

    // Both copies, standing on baseY, into the batch in the material set; xScale squeezes the bar
    // onto a portrait area narrower than the screen (1 on a portrait screen). Leaves the blend
    // state to the caller.
    void draw(CTXBatch& batch, M44& matrix, double xScale, double baseY);

    const CTXMesh& mesh() const { return *_meshTimer; }

private:
    std::unique_ptr<CTXMesh> _meshTimer;

    CTXMesh& vertex(double x, double y, double r, double g, double b);
    void pushRim(double yEdge, double yOuter);
    void pushPatch(double x0, double x1, double y0, double y1, double r, double g, double b);
    // The corners (x0, y0), (x1, y0), (x0, y1), (x1, y1) in grey levels c00, c10, c01, c11.
    void pushShade(double x0, double x1, double y0, double y1, double c00, double c10, double c01,
                   double c11);
    void pushBlocks(double time, double wave, double blockWidth, double pitch, double yb, double yt);
    void pushGlow(double time, double flashFactor, double u, double blockWidth, double pitch, double yb,
                  double yt);
};
