#pragma once

#include <cstdint>

class V3;

// Power-of-two sizes and 2D distance and circle tests.
class MathUtil {
public:
    // x itself when it is a power of two, else the next one above, for x up to 2^30; 0 for 0 and
    // for negative x other than −2^31 (itself a power of two here). Larger x wrap to −2^31.
    static int32_t nearestPow2(int32_t x);
    // True for every power of two, and for 0.
    static bool isPow2(int32_t n);
    // Squared distance from p to the segment from v to w.
    static double distToSegmentSquared(double px, double py, double vx, double vy, double wx, double wy);
    static double distToSegment(double px, double py, double vx, double vy, double wx, double wy);
    // Number of points (0, 1 or 2) where the infinite line through A and B meets the circle;
    // out1 gets the one met first moving from A towards B, out2 the other, both with z 0.
    // Outputs beyond the count are not touched.
    static int32_t calcCircleLineIntersections(double pointAx, double pointAy, double pointBx, double pointBy,
                                               double centerX, double centerY, double radius, V3& out1,
                                               V3& out2);
    // How far along the ray from A through B the circle is first entered, in lengths of B − A;
    // −1 when the ray misses it or A lies inside it.
    static double calcRayCircleDistance(double pointAx, double pointAy, double pointBx, double pointBy,
                                        double centerX, double centerY, double radius);

private:
    // The line A + t·(B − A) against the circle: the crossings are at t = m ± √disc.
    struct LineCircle {
        double m;
        double disc;
    };
    static LineCircle lineCircle(double pointAx, double pointAy, double pointBx, double pointBy,
                                 double centerX, double centerY, double radius);
};
