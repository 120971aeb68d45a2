#include "GlowPainter.h"

#include <algorithm>
#include <cmath>

namespace {

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The brightest value of ringLight's unwindowed sum, so that the line's top is exactly 1.
constexpr double RING_TOP = 1.35;

} // namespace

double GlowPainter::ringLight(double r) {
    const double d = r - RING_PEAK;
    const double line = std::exp(-(d / 0.035) * (d / 0.035));
    const double halo = 0.35 * std::exp(-std::abs(d) / 0.1);
    // Dark from just outside the mesh's inner rim and before its outer one: the ring's
    // sixteen-sided rims never show.
    const double window = smoothstep(RING_INNER + 0.01, 0.42, r) * (1 - smoothstep(0.84, 0.96, r));
    return window * (line + halo) / RING_TOP;
}

double GlowPainter::stripLight(double t, double u) {
    const double across = 0.6 * std::exp(-(t / 0.06) * (t / 0.06)) + 0.12 * std::exp(-std::abs(t) / 0.16);
    const double edges = 1 - smoothstep(0.7, 0.97, std::abs(t));
    const double ends = smoothstep(0.0, 0.15, u) * smoothstep(0.0, 0.15, 1 - u);
    return across * edges * ends;
}

Raster GlowPainter::circle() {
    Raster light(CIRCLE_SIZE, CIRCLE_SIZE);
    constexpr double half = CIRCLE_SIZE / 2.0;
    light.sample([](double x, double y) { return ringLight(std::hypot(x - half, y - half) / half); });
    return light;
}

Raster GlowPainter::connection() {
    Raster light(CONNECTION_LENGTH, CONNECTION_WIDTH);
    light.sample(
        [](double x, double y) { return stripLight(2 * y / CONNECTION_WIDTH - 1, x / CONNECTION_LENGTH); });
    return light;
}
