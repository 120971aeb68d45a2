#pragma once

#include <cstdint>
#include <memory>

#include "orvik/math/V3.h"
#include "orvik/resources/CTXMesh.h"

class FieldColors;

// The glowing strip that joins the three live circles: one textured quad per edge, from halfway
// inside one circle's rim to halfway inside the next, narrowing as the circles move apart and
// coloured at each end like the circle there. Built once; only its vertices are rewritten.
class ConnectionStrip {
public:
    // What the strip needs of a live circle: its centre in pixel units, its size factor and its
    // eased touch state.
    struct End {
        const V3& position;
        double animSize;
        double activeState;
    };

    ConnectionStrip();

    // The three edges p1–p2, p2–p3, p3–p1, uploaded; pointSize and width in pixels.
    void updateConnections(const End& p1, const End& p2, const End& p3, double pointSize, double width,
                           const FieldColors& colors);

    CTXMesh& mesh() { return *_meshTriangle; }
    const CTXMesh& mesh() const { return *_meshTriangle; }

private:
    static constexpr int32_t EDGES = 3;

    std::unique_ptr<CTXMesh> _meshTriangle;
    V3 _colorA;
    V3 _colorB;

    void initTriangleMesh();
    void updateConnectionLine(int32_t edge, const End& a, const End& b, double pointSize, double width,
                              const FieldColors& colors);
};
