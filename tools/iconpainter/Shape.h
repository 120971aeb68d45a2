#pragma once

#include <functional>
#include <vector>

// A filled region of the plane, asked point by point whether it holds a point. Shapes combine by
// union, difference and intersection before they are painted, so that parts that touch blend
// into one outline instead of leaving seams where two antialiased edges meet.
class Shape {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    static Shape circle(Point centre, double radius);
    // The polygon's inside (nonzero winding), grown outward by `rounding`: corners come out
    // round with that radius and the outline moves out by it.
    static Shape polygon(std::vector<Point> corners, double rounding = 0);
    // A line of the given width along the points, with round ends and joins.
    static Shape stroke(std::vector<Point> points, double width);
    // A stroke along a circular arc from `fromDegrees` to `toDegrees` (clockwise on screen, 0 to
    // the right, y down), with round ends.
    static Shape arc(Point centre, double radius, double width, double fromDegrees, double toDegrees);
    // An axis-aligned rectangle with round corners.
    static Shape roundedRect(double left, double top, double right, double bottom, double radius);
    // A five-pointed star pointing up; `inner` is the radius of its inner corners.
    static Shape star(Point centre, double outer, double inner);

    Shape operator|(const Shape& other) const;
    Shape operator-(const Shape& other) const;
    Shape operator&(const Shape& other) const;
    Shape translated(double dx, double dy) const;
    // Mirrored about the vertical line x = axis.
    Shape mirrored(double axis) const;

    bool contains(Point p) const { return _test(p); }

private:
    using Test = std::function<bool(Point)>;
    explicit Shape(Test test) : _test(std::move(test)) {}

    Test _test;
};
