/*
 * Computes an orthographic camera's matrices from its position, direction, up vector, zoom and
 * viewport. The constructor does this once; after changing any of them, update must run again
 * before points are converted.
 */
#include "orvik/OrthographicCamera.h"

#include <cmath>

OrthographicCamera::OrthographicCamera(double viewportWidth_, double viewportHeight_) {
    viewportWidth = viewportWidth_;
    viewportHeight = viewportHeight_;
    near = 0;
    update();
}

void OrthographicCamera::update(bool updateFrustum) {
    const double halfWidth = zoom * viewportWidth / 2 * rightDir;
    const double halfHeight = zoom * viewportHeight / 2;
    projection.setToOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, std::abs(near), std::abs(far));
    // addV changes the vector it is called on, so it works on a copy of position.
    V3 target = position;
    view.setToLookAtTarget(position, target.addV(direction), up);
    combined.mul(view, projection);
    // Raises every clip depth by 1: the view depths 0 to −far/2 fill the GPU's depth range 0..1.
    combined.M23 += 1;
    invProjectionView.copy(combined).inv();
    if (updateFrustum) {
        frustum.update(projection);
    }
}
