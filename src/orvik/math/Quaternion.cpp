/*
 * Builds rotations from angles, an axis or a matrix, applies them to vectors and blends between
 * them. The setters end in setAll and return the quaternion, so calls chain. Only setFromAxis
 * normalises its result, so the other paths rely on their input being a proper rotation. transform
 * works through the two static scratch quaternions.
 */
#include "orvik/math/Quaternion.h"

#include <cmath>
#include <numbers>

#include "orvik/math/DecimalText.h"
#include "orvik/math/M44.h"
#include "orvik/math/V3.h"

Quaternion Quaternion::_tmpV;
Quaternion Quaternion::_tmpConj;

double Quaternion::len() const { return std::sqrt(len2()); }

Quaternion& Quaternion::nor() {
    const double l = len2();
    // The tolerance applies to the squared length, which spares the root for nearly unit
    // quaternions; the zero test prevents a division by zero.
    if (l != 0 && std::abs(l - 1) > NORMALIZATION_TOLERANCE) {
        return mulS(1 / std::sqrt(l));
    }
    return *this;
}

Quaternion& Quaternion::setEulerAngles(double yaw, double pitch, double roll) {
    const double cr = std::cos(roll / 2), sr = std::sin(roll / 2);
    const double cp = std::cos(pitch / 2), sp = std::sin(pitch / 2);
    const double cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
    return setAll(cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
                  cy * cp * cr + sy * sp * sr);
}

Quaternion& Quaternion::setFromAxis(double x_, double y_, double z_, double angle) {
    const double halfAngle = angle * std::numbers::pi / 180 / 2;
    const double s = std::sin(halfAngle);
    // nor mends the length, not the angle: axis (0,0,2) with 90 degrees would come out as about
    // 127 degrees.
    return setAll(x_ * s, y_ * s, z_ * s, std::cos(halfAngle)).nor();
}

Quaternion& Quaternion::setFromAxisV(const V3& v, double angle) { return setFromAxis(v.x, v.y, v.z, angle); }

Quaternion& Quaternion::setFromMatrix(const M44& matrix) {
    const M44& m = matrix;
    return setFromAxes(m.M00, m.M01, m.M02, m.M10, m.M11, m.M12, m.M20, m.M21, m.M22);
}

Quaternion& Quaternion::setFromAxes(double xx, double xy, double xz, double yx, double yy, double yz,
                                    double zx, double zy, double zz) {
    const double t = xx + yy + zz;
    // For a rotation matrix the trace is 4w² − 1, so s is 2w and at least 1 here. The other
    // branches start from the largest diagonal entry instead, which keeps the divisor away from
    // zero. A half turn about x, diagonal (1, −1, −1), has trace −1 and gives s 2 and x 1.
    if (t >= 0) {
        const double s = std::sqrt(t + 1);
        const double k = 0.5 / s;
        return setAll((zy - yz) * k, (xz - zx) * k, (yx - xy) * k, s / 2);
    }
    if (xx > yy && xx > zz) {
        const double s = std::sqrt(1 + xx - yy - zz);
        const double k = 0.5 / s;
        return setAll(s / 2, (yx + xy) * k, (xz + zx) * k, (zy - yz) * k);
    }
    if (yy > zz) {
        const double s = std::sqrt(1 + yy - xx - zz);
        const double k = 0.5 / s;
        return setAll((yx + xy) * k, s / 2, (zy + yz) * k, (xz - zx) * k);
    }
    const double s = std::sqrt(1 + zz - xx - yy);
    const double k = 0.5 / s;
    return setAll((xz + zx) * k, (zy + yz) * k, s / 2, (yx - xy) * k);
}

Quaternion& Quaternion::toMatrix(M44& m) {
    m.idt().setQ(*this);
    return *this;
}

Quaternion& Quaternion::transform(V3& v) {
    _tmpConj.setQ(*this).conjugate();
    // Computes q × v × conjugate(q), right-hand product first. The conjugate equals the inverse
    // only at unit length; a quaternion of length 2 would also scale v by 4.
    _tmpV.setAll(v.x, v.y, v.z, 0).mul(_tmpConj).mulLeft(*this);
    v.setXYZ(_tmpV.x, _tmpV.y, _tmpV.z);
    return *this;
}

Quaternion& Quaternion::slerp(Quaternion& end, double alpha) {
    if (equals(end)) {
        return *this;
    }
    double d = dot(end);
    // q and −q are the same rotation, so flipping end takes the shorter way round.
    if (d < 0) {
        end.mulS(-1);
        d = -d;
    }
    double s0 = 1 - alpha;
    double s1 = alpha;
    // Close rotations keep the linear weights, where sin θ would be tiny.
    if (1 - d > 0.1) {
        // Here d is below 0.9, so acos is in range and sin θ stays above 0.43.
        const double theta = std::acos(d);
        const double k = 1 / std::sin(theta);
        s0 = std::sin((1 - alpha) * theta) * k;
        s1 = std::sin(alpha * theta) * k;
    }
    return setAll(s0 * x + s1 * end.x, s0 * y + s1 * end.y, s0 * z + s1 * end.z, s0 * w + s1 * end.w);
}

std::string Quaternion::toString() const {
    std::string text = "[";
    for (const double component : {x, y, z, w}) {
        if (text.size() > 1) {
            text += '|';
        }
        text += DecimalText::shortest(component);
    }
    text += ']';
    return text;
}
