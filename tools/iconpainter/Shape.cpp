/*
 * Describes shapes as closures that tell whether a point lies inside. Polygons, rounded rectangles
 * and stars rest on insidePolygon, strokes and rounded corners on nearPolyline. The operators and
 * moves copy their operands' tests into a new closure, so a result does not depend on the shapes
 * it was made from, and one query runs down through all nested tests.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Point = Shape::Point;

double squaredDistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the nearest point's place along the segment, clamped to its ends. A segment of zero
    // length takes t = 0, which avoids dividing by zero and measures to a.
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    const double ex = p.x - (a.x + t * dx);
    const double ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

// Nonzero winding number of a closed polygon around p.
bool insidePolygon(const std::vector<Point>& corners, Point p) {
    int winding = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % corners.size()];
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // Counts edges crossed by a ray from p towards larger x. Including one end's y but not the
        // other's makes a corner level with p count once, and horizontal edges not at all.
        if (a.y <= p.y && b.y > p.y && side > 0) {
            ++winding;
        } else if (a.y > p.y && b.y <= p.y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

bool nearPolyline(const std::vector<Point>& points, bool closed, Point p, double distance) {
    const double limit = distance * distance;
    // A closed line has one more edge, from the last point to the first. An open one needs at
    // least one point, as the subtraction is unsigned; a single point has no edges and is tested
    // at the end.
    const std::size_t edges = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        if (squaredDistanceToSegment(p, points[i], points[(i + 1) % points.size()]) <= limit) {
            return true;
        }
    }
    return points.size() == 1 && squaredDistanceToSegment(p, points[0], points[0]) <= limit;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

} // namespace

Shape Shape::circle(Point centre, double radius) {
    return Shape([centre, radius](Point p) {
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    });
}

// Rounding grows the outline outwards by that distance, so callers inset their corners to keep a
// given size.
Shape Shape::polygon(std::vector<Point> corners, double rounding) {
    return Shape([corners = std::move(corners), rounding](Point p) {
        return insidePolygon(corners, p) || (rounding > 0 && nearPolyline(corners, true, p, rounding));
    });
}

Shape Shape::stroke(std::vector<Point> points, double width) {
    return Shape([points = std::move(points), half = width / 2](Point p) {
        return nearPolyline(points, false, p, half);
    });
}

Shape Shape::arc(Point centre, double radius, double width, double fromDegrees, double toDegrees) {
    const double from = radians(fromDegrees);
    // Needs toDegrees >= fromDegrees; a negative sweep would leave just the two end caps.
    const double sweep = radians(toDegrees - fromDegrees);
    const double half = width / 2;
    const Point start{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
    const Point end{centre.x + radius * std::cos(from + sweep), centre.y + radius * std::sin(from + sweep)};
    const Shape band([=](Point p) {
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        if (std::abs(std::hypot(dx, dy) - radius) > half) {
            return false;
        }
        double angle = std::atan2(dy, dx) - from;
        // Brings the angle into 0 to 2π from the start, so arcs may cross atan2's jump at 180°.
        // For 90 to 270, a point at -135° gives -225°, then 135°, which is within the sweep of
        // 180°.
        angle -= 2 * std::numbers::pi * std::floor(angle / (2 * std::numbers::pi));
        return angle <= sweep;
    });
    return band | circle(start, half) | circle(end, half);
}

// The corners are inset by radius and polygon grows them back: 36 to 56 with radius 5 becomes 41
// to 51. The radius must not exceed half the shorter side, or the inset corners cross.
Shape Shape::roundedRect(double left, double top, double right, double bottom, double radius) {
    return polygon({{left + radius, top + radius},
                    {right - radius, top + radius},
                    {right - radius, bottom - radius},
                    {left + radius, bottom - radius}},
                   radius);
}

Shape Shape::star(Point centre, double outer, double inner) {
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90°, the top since y runs down, and alternates tips and notches every 36°.
        const double angle = radians(-90 + 36 * i);
        const double r = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return polygon(std::move(corners));
}

Shape Shape::operator|(const Shape& other) const {
    return Shape([a = _test, b = other._test](Point p) { return a(p) || b(p); });
}

Shape Shape::operator-(const Shape& other) const {
    return Shape([a = _test, b = other._test](Point p) { return a(p) && !b(p); });
}

Shape Shape::operator&(const Shape& other) const {
    return Shape([a = _test, b = other._test](Point p) { return a(p) && b(p); });
}

Shape Shape::translated(double dx, double dy) const {
    // Moves the query point back instead of the shape: after a shift of 4, x = 10 asks the
    // original at 6.
    return Shape([a = _test, dx, dy](Point p) { return a({p.x - dx, p.y - dy}); });
}

Shape Shape::mirrored(double axis) const {
    // Reflection is its own inverse, so the point is simply reflected: with axis 64, x = 48 asks
    // at 80.
    return Shape([a = _test, axis](Point p) { return a({2 * axis - p.x, p.y}); });
}
