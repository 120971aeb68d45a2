/*
 * Carries a ray through a matrix and renders it as text.
 */
#include "orvik/math/Ray.h"

#include "orvik/math/M44.h"

V3 Ray::_end;

Ray& Ray::mul(const M44& matrix) {
    // The end point needs the old origin, so it is computed before origin changes.
    _end.setV(origin).addV(direction).mul(matrix);
    origin.mul(matrix);
    direction.setV(_end).subV(origin);
    return *this;
}

std::string Ray::toString() const {
    std::string text = "ray [";
    text += origin.toString();
    text += ':';
    text += direction.toString();
    text += ']';
    return text;
}
