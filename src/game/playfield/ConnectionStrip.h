#pragma once

#include <cstdint>
#include <memory>

#include "orvik/math/V3.h"
#include "orvik/resources/CTXMesh.h"

class FieldColors;
class PushPoint;

// The glowing strip that joins the three live circles: one textured quad per edge, from halfway
// inside one circle's rim to halfway inside the next, narrowing as the circles move apart and
// coloured at each end like the circle there. Built once; only its vertices are rewritten.
class ConnectionStrip {
public:
    ConnectionStrip();

    // The three edges p1–p2, p2–p3, p3–p1; pointSize and width in pixels.
    void updateConnections(const PushPoint& p1, const PushPoint& p2, const PushPoint& p3, double pointSize,
                           double width, const FieldColors& colors);

    CTXMesh& mesh() { return *_meshTriangle; }
    const CTXMesh& mesh() const { return *_meshTriangle; }

private:
    static constexpr int32_t EDGES = 3;

    std::unique_ptr<CTXMesh> _meshTriangle;
    V3 _colorA;
    V3 _colorB;

    void initTriangleMesh();
    void updateConnectionLine(int32_t edge, const PushPoint& a, const PushPoint& b, double pointSize,
                              double width, const FieldColors& colors);
};
