#include "game/playfield/CountdownBar.h"

#include <algorithm>
#include <cmath>

#include "orvik/CTXBatch.h"

CountdownBar::CountdownBar() : _meshTimer(std::make_unique<CTXMesh>(false, true, true)) {}

double CountdownBar::wave(double sinceStart, double time) {
    return (0.5 - 5 * std::cos(0.01 * sinceStart)) * std::max(0.0, (10 - time / 1000) / 20);
}

void CountdownBar::updateTimerMesh(double time, double wave, double flashFactor, double width,
                                   double height) {
    const double u = 3 / width;
    const double blockWidth = (width / 60) * u;
    const double pitch = blockWidth + 2 * u;
    const double yb = -u * 6 * height / 800;
    const double yt = -u;
    _meshTimer->reset();
    pushRim(yt, yt + RIM_REACH * u);
    pushRim(yb, yb - RIM_REACH * u);
    // The band: black at the centre line, brightest at the screen edge.
    vertex(0, yb, 0, 0, 0);
    vertex(1, yb, FRAME_RED, FRAME_GREEN, FRAME_BLUE);
    vertex(1, yt, FRAME_RED, FRAME_GREEN, FRAME_BLUE);
    vertex(0, yt, 0, 0, 0);
    _meshTimer->pushTriangle(-1, -2, -3).pushTriangle(-1, -3, -4);
    pushBlocks(time, wave, blockWidth, pitch, yb, yt);
    pushGlow(time, flashFactor, u, blockWidth, pitch, yb, yt);
}

CTXMesh& CountdownBar::vertex(double x, double y, double r, double g, double b) {
    return _meshTimer->pushNamedData(x, y, 0, 0, 0, 0, r, g, b, 1);
}

// A rim along yEdge in twice the frame colour, fading to black at yOuter.
void CountdownBar::pushRim(double yEdge, double yOuter) {
    vertex(0, yEdge, 2 * FRAME_RED, 2 * FRAME_GREEN, 2 * FRAME_BLUE);
    vertex(1, yEdge, 2 * FRAME_RED, 2 * FRAME_GREEN, 2 * FRAME_BLUE);
    vertex(1, yOuter, 0, 0, 0);
    vertex(0, yOuter, 0, 0, 0);
    _meshTimer->pushTriangle(-1, -2, -3).pushTriangle(-1, -3, -4);
}

// The corners (x0, y0), (x1, y0), (x0, y1), (x1, y1) in one colour.
void CountdownBar::pushPatch(double x0, double x1, double y0, double y1, double r, double g, double b) {
    vertex(x0, y0, r, g, b);
    vertex(x1, y0, r, g, b);
    vertex(x0, y1, r, g, b);
    vertex(x1, y1, r, g, b);
    _meshTimer->pushTriangle(-4, -3, -2).pushTriangle(-3, -2, -1);
}

// One block per started second, as far as the band reaches; only the last, partly elapsed one is
// shorter, in proportion.
// Blocks pulse with the warning wave and turn grey outward.
void CountdownBar::pushBlocks(double time, double wave, double blockWidth, double pitch, double yb,
                              double yt) {
    const double seconds = time / 1000;
    const double yc = (yb + yt) / 2;
    for (int k = 0; k <= seconds + 1; ++k) {
        const double f = std::min(1.0, seconds - k);
        if (f <= 0) {
            continue;
        }
        const double x0 = k * pitch;
        // The band ends at the screen's edge, or at the portrait area's on a landscape stage.
        if (x0 >= 1) break;
        const double e = (yb - yt) * f / 2;
        const double grey = k / 20.0;
        pushPatch(x0, std::min(1.0, x0 + blockWidth), yc + e, yc - e, (1 - grey) + 0.2 * grey,
                  (1 - wave) * (1 - grey) + 0.2 * grey, (1.5 - 2 * wave) * (1 - grey) + 0.2 * grey);
    }
}

// The glow at the blocks' end after a time bonus: brightest at the end, fading to black over the
// last five blocks inward, over 10u·v outward and over a few u above and below, so that it shines
// like the rims rather than standing as a block; black, adding nothing, once the flash has died.
void CountdownBar::pushGlow(double time, double flashFactor, double u, double blockWidth, double pitch,
                            double yb, double yt) {
    const double v = flashFactor;
    // Where the blocks end, or the band where they reach beyond it.
    const double end = std::min(1.0, (time / 1000) * pitch);
    const double inner = end - 5 * blockWidth;
    const double outer = end + 10 * u * v;
    const double ry = GLOW_REACH * u * std::min(1.0, v);
    pushShade(inner, end, yb, yt, 0, v, 0, v);
    pushShade(end, outer, yb, yt, v, 0, v, 0);
    pushShade(inner, end, yt, yt + ry, 0, v, 0, 0);
    pushShade(end, outer, yt, yt + ry, v, 0, 0, 0);
    pushShade(inner, end, yb - ry, yb, 0, 0, 0, v);
    pushShade(end, outer, yb - ry, yb, 0, 0, v, 0);
}

void CountdownBar::pushShade(double x0, double x1, double y0, double y1, double c00, double c10, double c01,
                             double c11) {
    vertex(x0, y0, c00, c00, c00);
    vertex(x1, y0, c10, c10, c10);
    vertex(x0, y1, c01, c01, c01);
    vertex(x1, y1, c11, c11, c11);
    _meshTimer->pushTriangle(-4, -3, -2).pushTriangle(-3, -2, -1);
}

double CountdownBar::depthBelowBase(double width, double height) {
    const double u = 3 / width;
    return (u * 6 * height / 800 + std::max(RIM_REACH, GLOW_REACH) * u) * height / 2;
}

void CountdownBar::draw(CTXBatch& batch, M44& matrix, double xScale, double baseY) {
    const CTXBatch::Rgba white{1, 1, 1, 1};
    batch.appendQuadsAndMirror(*_meshTimer, matrix.idt().scale(xScale, 1, 1).setTranslation(0, baseY, 0),
                               white, {});
}
