#include "orvik/math/M44.h"

#include <cmath>
#include <numbers>

#include "orvik/math/DecimalText.h"
#include "orvik/math/MathError.h"
#include "orvik/math/Quaternion.h"
#include "orvik/math/V3.h"

M44 M44::_tmpMat;
V3 M44::_axisX;
V3 M44::_axisY;
V3 M44::_axisZ;
V3 M44::_tmpDir;
Quaternion M44::_tmpQuat;

namespace {

// The 2×2 minors of rows 0-1 (s) and rows 2-3 (c) from which the determinant and the adjugate
// of a 4×4 matrix are built (Laplace expansion along the first two rows).
struct Minors {
    // The index runs over the column pairs 01, 02, 03, 12, 13, 23, in the same order for s and c,
    // so s0 and c5 together cover all four columns.
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;

    explicit Minors(const M44& m)
        : s0(m.M00 * m.M11 - m.M10 * m.M01), s1(m.M00 * m.M12 - m.M10 * m.M02),
          s2(m.M00 * m.M13 - m.M10 * m.M03), s3(m.M01 * m.M12 - m.M11 * m.M02),
          s4(m.M01 * m.M13 - m.M11 * m.M03), s5(m.M02 * m.M13 - m.M12 * m.M03),
          c0(m.M20 * m.M31 - m.M30 * m.M21), c1(m.M20 * m.M32 - m.M30 * m.M22),
          c2(m.M20 * m.M33 - m.M30 * m.M23), c3(m.M21 * m.M32 - m.M31 * m.M22),
          c4(m.M21 * m.M33 - m.M31 * m.M23), c5(m.M22 * m.M33 - m.M32 * m.M23) {}

    // Each product pairs a minor with the one of the complementary columns; the sign is minus for
    // 02 with 13 and for 13 with 02. For diag(2, 3, 4, 5) only s0 = 6 and c5 = 20 are non-zero,
    // giving 120.
    double det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

// One element of the text form: non-negative values get a blank so columns line up.
std::string elementText(double value) {
    // 1.5 becomes " 1.5000" and −1.5 "-1.5000", equally wide. A test on the first character rather
    // than on the value leaves "-0.0000", "nan" and "inf" without a blank.
    std::string text = DecimalText::fixed(value, 4);
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        text.insert(text.begin(), ' ');
    }
    return text;
}

} // namespace

M44& M44::idt() { return setRows(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); }

M44& M44::rotidt() { return setRotRaw(1, 0, 0, 0, 1, 0, 0, 0, 1); }

M44& M44::setAll(double m00, double m10, double m20, double m30, double m01, double m11, double m21,
                 double m31, double m02, double m12, double m22, double m32, double m03, double m13,
                 double m23, double m33) {
    return setRows(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

// The span needs room for 16 values, or 12 with onlyRot. The short form still writes the bottom
// row elements M30, M31 and M32 to arr[3], arr[7] and arr[11].
const M44& M44::toArray(std::span<double> arr, bool onlyRot) const {
    arr[0] = M00, arr[1] = M10, arr[2] = M20, arr[3] = M30;
    arr[4] = M01, arr[5] = M11, arr[6] = M21, arr[7] = M31;
    arr[8] = M02, arr[9] = M12, arr[10] = M22, arr[11] = M32;
    if (!onlyRot) {
        arr[12] = M03, arr[13] = M13, arr[14] = M23, arr[15] = M33;
    }
    return *this;
}

M44& M44::setFromArray(std::span<const double> arr, bool transposed) {
    const auto& a = arr;
    if (transposed) {
        return setRows(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13],
                       a[14], a[15]);
    }
    return setAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13],
                  a[14], a[15]);
}

M44& M44::setRotRaw(double a, double b, double c, double d, double e, double f, double g, double h,
                    double i) {
    M00 = a, M01 = b, M02 = c;
    M10 = d, M11 = e, M12 = f;
    M20 = g, M21 = h, M22 = i;
    return *this;
}

M44& M44::setAxes(const V3& xAxis, const V3& yAxis, const V3& zAxis, const V3& pos) {
    return setRows(xAxis.x, xAxis.y, xAxis.z, pos.x, yAxis.x, yAxis.y, yAxis.z, pos.y, -zAxis.x, -zAxis.y,
                   -zAxis.z, pos.z, 0, 0, 0, 1);
}

M44& M44::tra(bool onlyrot) {
    if (onlyrot) {
        return setRotRaw(M00, M10, M20, M01, M11, M21, M02, M12, M22);
    }
    return setRows(M00, M10, M20, M30, M01, M11, M21, M31, M02, M12, M22, M32, M03, M13, M23, M33);
}

M44& M44::setTranslationV(const V3& pos) { return setTranslation(pos.x, pos.y, pos.z); }

M44& M44::trn(const V3& vector) { return addTranslation(vector.x, vector.y, vector.z); }

M44& M44::addTranslationV(const V3& t, double scale) {
    return addTranslation(t.x * scale, t.y * scale, t.z * scale);
}

// Take copies before combining two reads: after a reference from axisX() and another from axisY(),
// both show row 1. Writing through the reference does not change the matrix.
V3& M44::axisX() const { return _axisX.setXYZ(M00, M01, M02); }
V3& M44::axisY() const { return _axisX.setXYZ(M10, M11, M12); }
V3& M44::axisZ() const { return _axisX.setXYZ(M20, M21, M22); }
V3& M44::pos() const { return _axisX.setXYZ(M03, M13, M23); }

M44& M44::setAxisX(const V3& v) {
    M00 = v.x, M01 = v.y, M02 = v.z;
    return *this;
}

M44& M44::setAxisY(const V3& v) {
    M10 = v.x, M11 = v.y, M12 = v.z;
    return *this;
}

// Stored without the negation that setAxes applies to its zAxis, so axisZ() returns the same
// vector that was set here.
M44& M44::setAxisZ(const V3& v) {
    M20 = v.x, M21 = v.y, M22 = v.z;
    return *this;
}

// Works on columns and leaves the translation alone: with M03 = 5 and x = 2, the point x = 1 lands
// on 2 · 1 + 5 = 7. The scaleAxis methods work on rows instead, so they scale the rotated result
// along the target axes.
M44& M44::scale(double x, double y, double z) {
    M00 *= x, M10 *= x, M20 *= x, M30 *= x;
    M01 *= y, M11 *= y, M21 *= y, M31 *= y;
    M02 *= z, M12 *= z, M22 *= z, M32 *= z;
    return *this;
}

M44& M44::translate(double x, double y, double z) {
    M03 = M00 * x + M01 * y + M02 * z + M03;
    M13 = M10 * x + M11 * y + M12 * z + M13;
    M23 = M20 * x + M21 * y + M22 * z + M23;
    M33 = M30 * x + M31 * y + M32 * z + M33;
    return *this;
}

M44& M44::scaleAxisX(double s) {
    M00 *= s, M01 *= s, M02 *= s;
    return *this;
}

M44& M44::scaleAxisY(double s) {
    M10 *= s, M11 *= s, M12 *= s;
    return *this;
}

M44& M44::scaleAxisZ(double s) {
    M20 *= s, M21 *= s, M22 *= s;
    return *this;
}

// Each row must have a non-zero length, since its reciprocal is the factor. Rows are only
// rescaled, so axes that are not perpendicular stay that way.
M44& M44::normM33() {
    const double rx = 1 / std::sqrt(M00 * M00 + M01 * M01 + M02 * M02);
    const double ry = 1 / std::sqrt(M10 * M10 + M11 * M11 + M12 * M12);
    const double rz = 1 / std::sqrt(M20 * M20 + M21 * M21 + M22 * M22);
    return scaleAxisX(rx).scaleAxisY(ry).scaleAxisZ(rz);
}

// The angle goes straight to std::cos and is in radians. With π/2 and scale 2 the first two rows
// become (0, −2, 0) and (2, 0, 0), which takes the point (1, 0) to (0, 2).
M44& M44::setRotZ(double angle, double scale) {
    const double c = std::cos(angle) * scale;
    const double s = std::sin(angle) * scale;
    return setRotRaw(c, -s, 0, s, c, 0, 0, 0, 1);
}

M44& M44::setFromEulerAngles(double yaw, double pitch, double roll) {
    if (yaw == 0 && pitch == 0) {
        return setRotZ(roll);
    }
    return setQ(_tmpQuat.setEulerAngles(yaw, pitch, roll));
}

M44& M44::setQ(const Quaternion& q) {
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double xw = q.x * q.w, yw = q.y * q.w, zw = q.z * q.w;
    return setRotRaw(1 - 2 * (yy + zz), 2 * (xy - zw), 2 * (xz + yw), 2 * (xy + zw), 1 - 2 * (xx + zz),
                     2 * (yz - xw), 2 * (xz - yw), 2 * (yz + xw), 1 - 2 * (xx + yy));
}

M44& M44::setToRotation(const V3& axis, double angle) {
    rotidt();
    if (angle == 0) {
        return *this;
    }
    return setQ(_tmpQuat.setFromAxisV(axis, angle));
}

M44& M44::mul3x3(const M44& matb, const M44& mata) {
    const M44& a = mata;
    const M44& b = matb;
    const double r00 = a.M00 * b.M00 + a.M01 * b.M10 + a.M02 * b.M20;
    const double r01 = a.M00 * b.M01 + a.M01 * b.M11 + a.M02 * b.M21;
    const double r02 = a.M00 * b.M02 + a.M01 * b.M12 + a.M02 * b.M22;
    const double r10 = a.M10 * b.M00 + a.M11 * b.M10 + a.M12 * b.M20;
    const double r11 = a.M10 * b.M01 + a.M11 * b.M11 + a.M12 * b.M21;
    const double r12 = a.M10 * b.M02 + a.M11 * b.M12 + a.M12 * b.M22;
    const double r20 = a.M20 * b.M00 + a.M21 * b.M10 + a.M22 * b.M20;
    const double r21 = a.M20 * b.M01 + a.M21 * b.M11 + a.M22 * b.M21;
    const double r22 = a.M20 * b.M02 + a.M21 * b.M12 + a.M22 * b.M22;
    return setRows(r00, r01, r02, a.M03, r10, r11, r12, a.M13, r20, r21, r22, a.M23, a.M30, a.M31, a.M32,
                   a.M33);
}

double M44::det() const { return Minors(*this).det(); }

double M44::det3x3() const {
    return M00 * (M11 * M22 - M12 * M21) - M01 * (M10 * M22 - M12 * M20) + M02 * (M10 * M21 - M11 * M20);
}

M44& M44::inv() {
    const Minors m(*this);
    const double determinant = m.det();
    if (determinant == 0) {
        throw MathError("non-invertible matrix");
    }
    // The adjugate goes to the scratch matrix first: every cofactor reads the old elements.
    _tmpMat.setRows(M11 * m.c5 - M12 * m.c4 + M13 * m.c3, -M01 * m.c5 + M02 * m.c4 - M03 * m.c3,
                    M31 * m.s5 - M32 * m.s4 + M33 * m.s3, -M21 * m.s5 + M22 * m.s4 - M23 * m.s3,
                    -M10 * m.c5 + M12 * m.c2 - M13 * m.c1, M00 * m.c5 - M02 * m.c2 + M03 * m.c1,
                    -M30 * m.s5 + M32 * m.s2 - M33 * m.s1, M20 * m.s5 - M22 * m.s2 + M23 * m.s1,
                    M10 * m.c4 - M11 * m.c2 + M13 * m.c0, -M00 * m.c4 + M01 * m.c2 - M03 * m.c0,
                    M30 * m.s4 - M31 * m.s2 + M33 * m.s0, -M20 * m.s4 + M21 * m.s2 - M23 * m.s0,
                    -M10 * m.c3 + M11 * m.c1 - M12 * m.c0, M00 * m.c3 - M01 * m.c1 + M02 * m.c0,
                    -M30 * m.s3 + M31 * m.s1 - M32 * m.s0, M20 * m.s3 - M21 * m.s1 + M22 * m.s0);
    const double r = 1 / determinant;
    const M44& t = _tmpMat;
    return setRows(t.M00 * r, t.M01 * r, t.M02 * r, t.M03 * r, t.M10 * r, t.M11 * r, t.M12 * r, t.M13 * r,
                   t.M20 * r, t.M21 * r, t.M22 * r, t.M23 * r, t.M30 * r, t.M31 * r, t.M32 * r, t.M33 * r);
}

M44& M44::inv3x3() {
    const double determinant = det3x3();
    if (determinant == 0) {
        throw MathError("non-invertible matrix");
    }
    const double r = 1 / determinant;
    return setRows((M11 * M22 - M12 * M21) * r, (M02 * M21 - M01 * M22) * r, (M01 * M12 - M02 * M11) * r, 0,
                   (M12 * M20 - M10 * M22) * r, (M00 * M22 - M02 * M20) * r, (M02 * M10 - M00 * M12) * r, 0,
                   (M10 * M21 - M11 * M20) * r, (M01 * M20 - M00 * M21) * r, (M00 * M11 - M01 * M10) * r, 0,
                   0, 0, 0, 0);
}

M44& M44::setToProjection(double near, double far, double fov, double aspectRatio) {
    const double f = 1 / std::tan(fov * std::numbers::pi / 180 / 2);
    const double depth = near - far;
    return setRows(f / aspectRatio, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + near) / depth, 2 * far * near / depth,
                   0, 0, -1, 0);
}

M44& M44::setToOrtho(double left, double right, double bottom, double top, double near, double far) {
    const double width = right - left;
    const double height = top - bottom;
    const double depth = far - near;
    return setRows(2 / width, 0, 0, -(right + left) / width, 0, 2 / height, 0, -(top + bottom) / height, 0, 0,
                   -2 / depth, -(far + near) / depth, 0, 0, 0, 1);
}

void M44::lookAtAxes(const V3& direction, const V3& up) {
    // direction and up may be the shared axis-read vector (_axisX), so x is built in _axisY
    // before _axisX is overwritten.
    _axisZ.setV(direction).nor();
    // up must not be parallel to direction, or the cross product is zero and gives no side axis.
    // Direction (0, 0, −1) with up (0, 1, 0) yields x = (1, 0, 0).
    _axisY.setV(_axisZ).crs(up).nor();
    _axisX.setV(_axisY);
    // y is derived again from x and z, so up may lean towards direction and the three axes still
    // end up perpendicular.
    _axisY.setV(_axisX).crs(_axisZ).nor();
}

M44& M44::setRotFromAxes() {
    return setRotRaw(_axisX.x, _axisX.y, _axisX.z, _axisY.x, _axisY.y, _axisY.z, -_axisZ.x, -_axisZ.y,
                     -_axisZ.z);
}

M44& M44::setToLookAt(const V3& direction, const V3& up) {
    lookAtAxes(direction, up);
    return idt().setRotFromAxes();
}

M44& M44::setToLookAtTarget(const V3& position, const V3& target, const V3& up) {
    if (target.idt(position)) {
        return *this;
    }
    // Kept apart: position may be the shared axis-read vector that lookAtAxes overwrites.
    const double px = position.x, py = position.y, pz = position.z;
    _tmpDir.setV(target).subV(position);
    lookAtAxes(_tmpDir, up);
    setRotFromAxes();
    // Uses the rotation just stored, so it has to follow setRotFromAxes. It moves position to the
    // origin: from (0, 0, 5) towards (0, 0, 0) the rotation is the identity and the translation
    // (0, 0, −5). The bottom row keeps its values.
    return setTranslation(-(M00 * px + M01 * py + M02 * pz), -(M10 * px + M11 * py + M12 * pz),
                          -(M20 * px + M21 * py + M22 * pz));
}

bool M44::equals(const M44& m) const {
    return equals3x3(m) && M03 == m.M03 && M13 == m.M13 && M23 == m.M23 && M30 == m.M30 && M31 == m.M31 &&
           M32 == m.M32 && M33 == m.M33;
}

bool M44::equals3x3(const M44& m) const {
    return M00 == m.M00 && M01 == m.M01 && M02 == m.M02 && M10 == m.M10 && M11 == m.M11 && M12 == m.M12 &&
           M20 == m.M20 && M21 == m.M21 && M22 == m.M22;
}

M44& M44::lerp(double alpha, const M44& m) {
    const double own = 1 - alpha;
    const auto mix = [&](double a, double b) { return own * a + alpha * b; };
    return setRows(mix(M00, m.M00), mix(M01, m.M01), mix(M02, m.M02), mix(M03, m.M03), mix(M10, m.M10),
                   mix(M11, m.M11), mix(M12, m.M12), mix(M13, m.M13), mix(M20, m.M20), mix(M21, m.M21),
                   mix(M22, m.M22), mix(M23, m.M23), mix(M30, m.M30), mix(M31, m.M31), mix(M32, m.M32),
                   mix(M33, m.M33));
}

std::string M44::toString() const {
    const double rows[4][4] = {
        {M00, M01, M02, M03}, {M10, M11, M12, M13}, {M20, M21, M22, M23}, {M30, M31, M32, M33}};
    std::string text;
    for (int row = 0; row < 4; ++row) {
        if (row > 0) {
            text += '\n';
        }
        for (int column = 0; column < 4; ++column) {
            if (column > 0) {
                text += ' ';
            }
            text += elementText(rows[row][column]);
        }
    }
    return text;
}
