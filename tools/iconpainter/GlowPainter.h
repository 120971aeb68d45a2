#pragma once

#include "Raster.h"

// The two images of light on the play field, as opaque grey: the game adds them to the picture
// (blending one, one) with tints of 2 to 4.5 for live circles and far more for the strip, so
// most of their light is faint and only a thin line is bright enough to saturate.
class GlowPainter {
public:
    static constexpr int32_t CIRCLE_SIZE = 256;
    static constexpr int32_t CONNECTION_LENGTH = 256;
    static constexpr int32_t CONNECTION_WIDTH = 64;

    // Ring meshes draw it from radius 0.3 to 1 (of the image's half side, from its centre).
    static constexpr double RING_INNER = 0.3;
    // Where the ring of light is brightest: midway between the mesh's inner and outer rim.
    static constexpr double RING_PEAK = 0.64;

    // A ring of light: a thin bright line at RING_PEAK in a soft halo, dark at both rims.
    static Raster circle();
    // The strip: along x from one circle to the next, across y a bright centre line in a soft
    // halo, dark at both edges; it fades in and out at its ends, which lie inside the circles.
    static Raster connection();

    // The circle's light at radius r (0 at the centre, 1 at the rim of the image).
    static double ringLight(double r);
    // The strip's light at t across it (-1 to 1) and u along it (0 to 1).
    static double stripLight(double t, double u);
};
