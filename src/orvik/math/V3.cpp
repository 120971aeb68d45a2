/*
 * Turns a vector about an axis and renders vectors as text.
 */
#include "orvik/math/V3.h"

#include "orvik/math/DecimalText.h"

V3& V3::rotateAroundAxis(const V3& axis, double angleRad, const V3& v) {
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    // Gives back the part of v along the axis that v·c shrinks, so a vector on the axis stays put.
    // At angle 0 it is 0.
    const double d = axis.dotV(v) * (1 - c);
    const double cx = axis.y * v.z - axis.z * v.y;
    const double cy = axis.z * v.x - axis.x * v.z;
    const double cz = axis.x * v.y - axis.y * v.x;
    return setXYZ(v.x * c + cx * s + axis.x * d, v.y * c + cy * s + axis.y * d,
                  v.z * c + cz * s + axis.z * d);
}

std::string V3::toString() const {
    std::string text = "(";
    text += DecimalText::fixed(x, 3);
    text += ',';
    text += DecimalText::fixed(y, 3);
    text += ',';
    text += DecimalText::fixed(z, 3);
    text += ')';
    return text;
}
