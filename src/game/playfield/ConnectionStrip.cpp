/*
 * Keeps one mesh of three quads and moves its corners to follow three circles. The constructor
 * pushes the vertices and triangles once; updateConnections then rewrites every vertex, so the
 * mesh holds no usable shape before its first call. The two colour members are scratch space,
 * refilled for each edge.
 */
#include "game/playfield/ConnectionStrip.h"

#include <algorithm>
#include <cmath>

#include "game/PushPoint.h"
#include "game/playfield/FieldColors.h"

ConnectionStrip::ConnectionStrip() { initTriangleMesh(); }

void ConnectionStrip::initTriangleMesh() {
    _meshTriangle = std::make_unique<CTXMesh>(false, true, true);
    for (int32_t edge = 0; edge < EDGES; ++edge) {
        for (int corner = 0; corner < 4; ++corner) {
            _meshTriangle->pushNamedData();
        }
        // The two triangles share the second and third corner, so updateConnectionLine must write
        // both corners of one end before those of the other.
        _meshTriangle->pushTriangle(-4, -3, -2).pushTriangle(-3, -2, -1);
    }
}

void ConnectionStrip::updateConnections(const PushPoint& p1, const PushPoint& p2, const PushPoint& p3,
                                        double pointSize, double width, const FieldColors& colors) {
    updateConnectionLine(0, p1, p2, pointSize, width, colors);
    updateConnectionLine(1, p2, p3, pointSize, width, colors);
    updateConnectionLine(2, p3, p1, pointSize, width, colors);
}

void ConnectionStrip::updateConnectionLine(int32_t edge, const PushPoint& a, const PushPoint& b,
                                           double pointSize, double width, const FieldColors& colors) {
    const double ax = a.x;
    const double ay = a.y;
    const double bx = b.x;
    const double by = b.y;
    // The direction below points from b to a, so the start subtracts it and the end adds it.
    const double distance = std::hypot(ax - bx, ay - by);
    // Two circles in one place have no direction between them: the strip collapses to nothing.
    const double dx = distance > 0 ? (ax - bx) / distance : 0;
    const double dy = distance > 0 ? (ay - by) / distance : 0;
    // Both ends lie halfway between a circle's centre and its drawn rim.
    const double sx = ax - dx * pointSize / 4 * a.animSize;
    // With pointSize 100 and animSize 1 the rim is 50 from the centre and the strip's end 25.
    const double sy = ay - dy * pointSize / 4 * a.animSize;
    const double ex = bx + dx * pointSize / 4 * b.animSize;
    const double ey = by + dy * pointSize / 4 * b.animSize;
    // The gap between the rims plus 0.6 of a circle: distance 300 with two such circles gives 300
    // - 100 + 60 = 260.
    const double length = distance - (a.animSize + b.animSize) * pointSize / 2 + 0.6 * pointSize;
    // With width 600 that length gives 0.65 * 100 * 100 / 260 = 25. Up to a length of width / 3
    // the cap of pointSize / 2 applies, here 32.5.
    const double halfWidth = 0.65 * std::min(pointSize / 2, (width / 6) * pointSize / length);
    // The direction turned by 90 degrees, which spreads the corners to both sides of the line.
    const double ox = -dy * halfWidth;
    const double oy = dx * halfWidth;
    // The colour follows the width, so the strip dims as it stretches: a half width of 25 scales
    // it by 3.75.
    colors.liveColor(a.activeState, _colorA).scale(0.15 * halfWidth);
    colors.liveColor(b.activeState, _colorB).scale(0.15 * halfWidth);
    // Four vertices an edge, in the order they were pushed: edge 2 owns 8 to 11.
    const int32_t first = 4 * edge;
    _meshTriangle->setNamedData(first, sx + ox, sy + oy, 0, 0, 0, 0, _colorA.x, _colorA.y, _colorA.z, 1, 0, 0)
        .setNamedData(first + 1, sx - ox, sy - oy, 0, 0, 0, 0, _colorA.x, _colorA.y, _colorA.z, 1, 0, 1)
        .setNamedData(first + 2, ex + ox, ey + oy, 0, 0, 0, 0, _colorB.x, _colorB.y, _colorB.z, 1, 1, 0)
        .setNamedData(first + 3, ex - ox, ey - oy, 0, 0, 0, 0, _colorB.x, _colorB.y, _colorB.z, 1, 1, 1);
}
