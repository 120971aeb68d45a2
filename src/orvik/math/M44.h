#pragma once

#include <span>
#include <string>

class V3;
class Quaternion;

// Mutable 4×4 matrix, fields named by row and column. Points are columns: the translation is
// (M03, M13, M23) and in a product A × B, B acts first. The upper 3×3 is the rotation part, whose
// rows 0 to 2 are the x, y and z axes. The flat form of 16 reals is column by column.
// Changing operations return the matrix so calls chain; operations that combine several elements
// compute every new value before storing any, so an argument may be the matrix itself.
// Temporaries live in scratch objects shared by all matrices: one thread only.
class M44 {
public:
    double M00 = 1, M01 = 0, M02 = 0, M03 = 0;
    double M10 = 0, M11 = 1, M12 = 0, M13 = 0;
    double M20 = 0, M21 = 0, M22 = 1, M23 = 0;
    double M30 = 0, M31 = 0, M32 = 0, M33 = 1;

    M44& idt();
    // The rotation part becomes the identity; translation and bottom row stay.
    M44& rotidt();
    M44& copy(const M44& m) {
        *this = m;
        return *this;
    }
    M44& setAll(double m00, double m10, double m20, double m30, double m01, double m11, double m21,
                double m31, double m02, double m12, double m22, double m32, double m03, double m13,
                double m23, double m33);
    // Writes the flat form into arr[0..15]; onlyRot skips arr[12..15].
    const M44& toArray(std::span<double> arr, bool onlyRot = false) const;
    // Reads the flat form from arr[0..15]; transposed reads it row by row instead.
    M44& setFromArray(std::span<const double> arr, bool transposed = false);
    // The rotation part, row by row.
    M44& setRotRaw(double a, double b, double c, double d, double e, double f, double g, double h, double i);
    // Rows of the rotation part = xAxis, yAxis, −zAxis; translation = pos; bottom row (0, 0, 0, 1).
    M44& setAxes(const V3& xAxis, const V3& yAxis, const V3& zAxis, const V3& pos);
    // onlyrot transposes only the rotation part.
    M44& tra(bool onlyrot = false);

    M44& setTranslation(double x, double y, double z) {
        M03 = x;
        M13 = y;
        M23 = z;
        return *this;
    }
    M44& setToTranslationXYZ(double x, double y, double z) { return setTranslation(x, y, z); }
    M44& setTranslationV(const V3& pos);
    M44& setToTranslation(const V3& vector) { return setTranslationV(vector); }
    double translationX() const { return M03; }
    double translationY() const { return M13; }
    double translationZ() const { return M23; }
    M44& setTranslationX(double v) {
        M03 = v;
        return *this;
    }
    M44& setTranslationY(double v) {
        M13 = v;
        return *this;
    }
    M44& setTranslationZ(double v) {
        M23 = v;
        return *this;
    }
    M44& addTranslation(double x, double y, double z) { return setTranslation(M03 + x, M13 + y, M23 + z); }
    M44& trn(const V3& vector);
    M44& addTranslationV(const V3& t, double scale = 1);
    M44& scaleTranslation(double x, double y, double z) { return setTranslation(M03 * x, M13 * y, M23 * z); }

    // Axis and position reads return one scratch vector shared by all matrices: valid until the
    // next axis or position read or look-at build on any matrix.
    V3& axisX() const;
    V3& axisY() const;
    V3& axisZ() const;
    M44& setAxisX(const V3& v);
    M44& setAxisY(const V3& v);
    M44& setAxisZ(const V3& v);
    V3& pos() const;

    // M := M × diag(x, y, z, 1): the scale acts before the existing transform.
    M44& scale(double x, double y, double z);
    // M := M × T(x, y, z): the translation acts before the existing transform (the bits of
    // mul with a translation matrix, at a quarter of the work).
    M44& translate(double x, double y, double z);
    M44& scaleAxisX(double s);
    M44& scaleAxisY(double s);
    M44& scaleAxisZ(double s);
    // Each row of the rotation part gets length 1.
    M44& normM33();

    // The scale does not reach M22.
    M44& setRotZ(double angle, double scale = 1);
    // Roll about z first, then pitch about x, then yaw about y; only the rotation part changes.
    M44& setFromEulerAngles(double yaw, double pitch, double roll);
    // The rotation part of a unit quaternion.
    M44& setQ(const Quaternion& quaternion);
    // angle in degrees about a unit axis.
    M44& setToRotation(const V3& axis, double angle);

    // this := mata × matb (matb acts first on points); mata defaults to this matrix.
    M44& mul(const M44& matb, const M44& mata) {
        const M44& a = mata;
        const M44& b = matb;
        const double r00 = a.M00 * b.M00 + a.M01 * b.M10 + a.M02 * b.M20 + a.M03 * b.M30;
        const double r01 = a.M00 * b.M01 + a.M01 * b.M11 + a.M02 * b.M21 + a.M03 * b.M31;
        const double r02 = a.M00 * b.M02 + a.M01 * b.M12 + a.M02 * b.M22 + a.M03 * b.M32;
        const double r03 = a.M00 * b.M03 + a.M01 * b.M13 + a.M02 * b.M23 + a.M03 * b.M33;
        const double r10 = a.M10 * b.M00 + a.M11 * b.M10 + a.M12 * b.M20 + a.M13 * b.M30;
        const double r11 = a.M10 * b.M01 + a.M11 * b.M11 + a.M12 * b.M21 + a.M13 * b.M31;
        const double r12 = a.M10 * b.M02 + a.M11 * b.M12 + a.M12 * b.M22 + a.M13 * b.M32;
        const double r13 = a.M10 * b.M03 + a.M11 * b.M13 + a.M12 * b.M23 + a.M13 * b.M33;
        const double r20 = a.M20 * b.M00 + a.M21 * b.M10 + a.M22 * b.M20 + a.M23 * b.M30;
        const double r21 = a.M20 * b.M01 + a.M21 * b.M11 + a.M22 * b.M21 + a.M23 * b.M31;
        const double r22 = a.M20 * b.M02 + a.M21 * b.M12 + a.M22 * b.M22 + a.M23 * b.M32;
        const double r23 = a.M20 * b.M03 + a.M21 * b.M13 + a.M22 * b.M23 + a.M23 * b.M33;
        const double r30 = a.M30 * b.M00 + a.M31 * b.M10 + a.M32 * b.M20 + a.M33 * b.M30;
        const double r31 = a.M30 * b.M01 + a.M31 * b.M11 + a.M32 * b.M21 + a.M33 * b.M31;
        const double r32 = a.M30 * b.M02 + a.M31 * b.M12 + a.M32 * b.M22 + a.M33 * b.M32;
        const double r33 = a.M30 * b.M03 + a.M31 * b.M13 + a.M32 * b.M23 + a.M33 * b.M33;
        return setRows(r00, r01, r02, r03, r10, r11, r12, r13, r20, r21, r22, r23, r30, r31, r32, r33);
    }
    M44& mul(const M44& matb) { return mul(matb, *this); }
    // The rotation part of mata × matb from the two rotation parts alone; the other seven
    // elements are copied from mata (this matrix by default).
    M44& mul3x3(const M44& matb, const M44& mata);
    M44& mul3x3(const M44& matb) { return mul3x3(matb, *this); }

    double det() const;
    double det3x3() const;
    // Throws MathError("non-invertible matrix") when the determinant is exactly 0; the matrix is
    // then unchanged.
    M44& inv();
    // Inverts the rotation part; the other seven elements, M33 included, become 0.
    M44& inv3x3();

    // Right-handed perspective looking along −z, depth −1 at near to +1 at far; fov is the full
    // vertical field of view in degrees.
    M44& setToProjection(double near, double far, double fov, double aspectRatio);
    M44& setToOrtho(double left, double right, double bottom, double top, double near, double far);
    M44& setToOrtho2D(double x, double y, double width, double height, double near, double far) {
        return setToOrtho(x, x + width, y, y + height, near, far);
    }
    // A view rotation without translation.
    M44& setToLookAt(const V3& direction, const V3& up);
    // A full view matrix; unchanged when target equals position.
    M44& setToLookAtTarget(const V3& position, const V3& target, const V3& up);

    bool equals(const M44& m) const;
    bool equals3x3(const M44& m) const;
    // Note the order: the weight first.
    M44& lerp(double alpha, const M44& m);
    // Four lines of four elements with four decimals; non-negative elements get a leading blank.
    std::string toString() const;

private:
    M44& setRows(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
                 double m13, double m20, double m21, double m22, double m23, double m30, double m31,
                 double m32, double m33) {
        M00 = m00, M01 = m01, M02 = m02, M03 = m03;
        M10 = m10, M11 = m11, M12 = m12, M13 = m13;
        M20 = m20, M21 = m21, M22 = m22, M23 = m23;
        M30 = m30, M31 = m31, M32 = m32, M33 = m33;
        return *this;
    }
    // Fills the shared look-at axes: z along direction, x = z × up, y = x × z, all normalised.
    static void lookAtAxes(const V3& direction, const V3& up);
    // Rotation rows := the look-at axes x, y and −z.
    M44& setRotFromAxes();

    // Shared scratch: the cofactors of inv; the look-at axes (_axisX also receives every axis and
    // position read); the look-at target direction; the quaternion of the rotation builders.
    static M44 _tmpMat;
    static V3 _axisX;
    static V3 _axisY;
    static V3 _axisZ;
    static V3 _tmpDir;
    static Quaternion _tmpQuat;
};
