/*
 * Rounds sizes up to powers of two and answers 2D distance and circle questions, keeping no state
 * between calls. Both circle tests go through lineCircle, which describes the crossings as
 * positions along A to B; the callers turn those into points or a ray distance. Segment distances
 * are worked out squared, with the root taken only for the plain distance.
 */
#include "orvik/math/MathUtil.h"

#include <cmath>

#include "orvik/math/V3.h"

int32_t MathUtil::nearestPow2(int32_t x) {
    if (isPow2(x)) {
        return x;
    }
    // Set every bit below the highest one (arithmetic shifts, so negatives become −1).
    for (const int shift : {1, 2, 4, 8, 16, 24}) {
        x |= x >> shift;
    }
    // For 5 the filled value is 7, 7 − 3 leaves the top bit 4, and the shift gives 8. Shifting
    // unsigned lets 2^30 move into the sign bit.
    return static_cast<int32_t>(static_cast<uint32_t>(x - (x >> 1)) << 1);
}

bool MathUtil::isPow2(int32_t n) {
    const auto bits = static_cast<uint32_t>(n);
    // Subtracting 1 flips the lowest set bit and those below it, so 8 & 7 is 0 but 6 & 5 is 4.
    return (bits & (bits - 1)) == 0;
}

double MathUtil::distToSegmentSquared(double px, double py, double vx, double vy, double wx, double wy) {
    const double dx = wx - vx;
    const double dy = wy - vy;
    const double l = dx * dx + dy * dy;
    const auto squaredDistanceTo = [&](double qx, double qy) {
        return (px - qx) * (px - qx) + (py - qy) * (py - qy);
    };
    // With v equal to w, the projection below would divide by zero.
    if (l == 0) {
        return squaredDistanceTo(vx, vy);
    }
    // Position of p's projection on the line: 0 at v, 1 at w. Beyond either end, that end point is
    // the nearest.
    const double t = ((px - vx) * dx + (py - vy) * dy) / l;
    if (t < 0) {
        return squaredDistanceTo(vx, vy);
    }
    if (t > 1) {
        return squaredDistanceTo(wx, wy);
    }
    return squaredDistanceTo(vx + t * dx, vy + t * dy);
}

double MathUtil::distToSegment(double px, double py, double vx, double vy, double wx, double wy) {
    return std::sqrt(distToSegmentSquared(px, py, vx, vy, wx, wy));
}

MathUtil::LineCircle MathUtil::lineCircle(double pointAx, double pointAy, double pointBx, double pointBy,
                                          double centerX, double centerY, double radius) {
    const double dx = pointBx - pointAx;
    const double dy = pointBy - pointAy;
    const double fx = centerX - pointAx;
    const double fy = centerY - pointAy;
    const double a = dx * dx + dy * dy;
    const double halfB = dx * fx + dy * fy;
    const double c = fx * fx + fy * fy - radius * radius;
    // A and B must differ, since a is the divisor. A (0,0), B (1,0), centre (5,0) and radius 2
    // give m 5 and disc 25 − 21 = 4, so crossings at 3 and 7.
    const double m = halfB / a;
    const double n = c / a;
    return {m, m * m - n};
}

int32_t MathUtil::calcCircleLineIntersections(double pointAx, double pointAy, double pointBx, double pointBy,
                                              double centerX, double centerY, double radius, V3& out1,
                                              V3& out2) {
    const LineCircle line = lineCircle(pointAx, pointAy, pointBx, pointBy, centerX, centerY, radius);
    if (line.disc < 0) {
        return 0;
    }
    const double dx = pointBx - pointAx;
    const double dy = pointBy - pointAy;
    const double r = std::sqrt(line.disc);
    out1.setXYZ(pointAx + dx * (line.m - r), pointAy + dy * (line.m - r), 0);
    if (line.disc == 0) {
        return 1;
    }
    out2.setXYZ(pointAx + dx * (line.m + r), pointAy + dy * (line.m + r), 0);
    return 2;
}

double MathUtil::calcRayCircleDistance(double pointAx, double pointAy, double pointBx, double pointBy,
                                       double centerX, double centerY, double radius) {
    const LineCircle line = lineCircle(pointAx, pointAy, pointBx, pointBy, centerX, centerY, radius);
    if (line.disc < 0) {
        return -1;
    }
    // The smaller root is the entry; it is negative when A is inside the circle or past it.
    const double t = line.m - std::sqrt(line.disc);
    return t >= 0 ? t : -1;
}
