#pragma once

#include "orvik/Camera.h"

// The engine's one concrete camera. With zoom 1 one world unit is one pixel of the viewport, the
// world origin lies at its centre and y grows upwards.
class OrthographicCamera : public Camera {
public:
    // World units per pixel.
    double zoom = 1;

    explicit OrthographicCamera(double viewportWidth = 1, double viewportHeight = 1);

    // Throws MathError("non-invertible matrix") when combined is singular.
    void update(bool updateFrustum = false) override;
};
