/*
 * Builds a polygon outline by appending to one growing list of corners, where each piece starts at
 * the last corner already stored.
 */
#include "Path.h"

Path& Path::lineTo(Shape::Point end) {
    _points.push_back(end);
    return *this;
}

Path& Path::curveTo(Shape::Point control1, Shape::Point control2, Shape::Point end) {
    const Shape::Point start = _points.back();
    // Step 0 is already stored as the start; step 32 gives t = 1 and lands exactly on the end.
    for (int i = 1; i <= STEPS; ++i) {
        const double t = static_cast<double>(i) / STEPS;
        const double s = 1 - t;
        const double a = s * s * s;
        const double b = 3 * s * s * t;
        const double c = 3 * s * t * t;
        const double d = t * t * t;
        _points.push_back({a * start.x + b * control1.x + c * control2.x + d * end.x,
                           a * start.y + b * control1.y + c * control2.y + d * end.y});
    }
    return *this;
}
