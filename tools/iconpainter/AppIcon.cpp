#include "AppIcon.h"

#include "LightCanvas.h"

#include <array>
#include <cmath>

namespace {

using Rgb = LightCanvas::Rgb;
using Point = Shape::Point;

// Easy's background and live-circle colours.
constexpr Rgb BACKGROUND{0, 0, 0.02};
constexpr Rgb LIVE{2.5, 2, 1};

// The live circles where a new game places them, in circle sizes from the triangle's centre.
constexpr std::array<Point, 3> LIVE_AT{{{0, 1.7 - 0.55}, {1.9, -0.6 - 0.55}, {-1.9, -0.6 - 0.55}}};
// The farthest a circle's rim reaches from the centre, in circle sizes.
const double REACH = std::hypot(1.9, 1.15) + 0.5;

} // namespace

AppIcon::AppIcon(const Raster& circle, const Raster& connection) : _circle(circle), _connection(connection) {}

void AppIcon::write(const std::string& path, int32_t size, bool maskable) const {
    const double side = size;
    const double pointSize = (maskable ? 0.4 : 0.48) * side / REACH;
    auto toPixels = [&](Point p) { return Point{side / 2 + p.x * pointSize, side / 2 - p.y * pointSize}; };
    LightCanvas canvas(size, size, {});
    canvas.addRect(0, 0, size, size, BACKGROUND);
    for (const Point& at : LIVE_AT) {
        canvas.addRing(_circle, toPixels(at), pointSize / 2, LIVE);
    }
    const double halfWidth = 0.3 * pointSize;
    for (std::size_t i = 0; i < LIVE_AT.size(); ++i) {
        const Point a = LIVE_AT[i];
        const Point b = LIVE_AT[(i + 1) % LIVE_AT.size()];
        // From rim to rim: the strip's ends fade inside the circles.
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const Point u{(b.x - a.x) / length, (b.y - a.y) / length};
        const Point s{a.x + u.x * 0.25, a.y + u.y * 0.25};
        const Point e{b.x - u.x * 0.25, b.y - u.y * 0.25};
        canvas.addStrip(_connection, toPixels(s), toPixels(e), halfWidth, LIVE * 0.1 * halfWidth,
                        LIVE * 0.1 * halfWidth);
    }
    canvas.writePng(path);
}
