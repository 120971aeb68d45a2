#pragma once

#include "Shape.h"

#include <vector>

// An outline of straight and cubic Bézier pieces, flattened into the corners of a polygon.
class Path {
public:
    explicit Path(Shape::Point start) : _points{start} {}

    Path& lineTo(Shape::Point end);
    Path& curveTo(Shape::Point control1, Shape::Point control2, Shape::Point end);

    // The closed outline's corners, for Shape::polygon.
    const std::vector<Shape::Point>& points() const { return _points; }

private:
    // Straight pieces per curve; fine enough for 128-pixel images.
    static constexpr int STEPS = 32;

    std::vector<Shape::Point> _points;
};
