#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "orvik/math/M44.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Mutable vector of three reals: positions, directions, sizes, colours, texture coordinates.
// Changing operations work in place and return the vector so calls chain. Every operation that
// reads several components computes all results before storing any, so the argument may be the
// vector itself.
class V3 {
public:
    double x;
    double y;
    double z;

    constexpr V3(double x_ = 0, double y_ = 0, double z_ = 0) : x(x_), y(y_), z(z_) {}
    V3(const V3&) = default;
    V3& operator=(const V3&) = default;
    virtual ~V3() = default;

    V3& setXYZ(double x_ = 0, double y_ = 0, double z_ = 0) {
        x = x_;
        y = y_;
        z = z_;
        return *this;
    }
    V3& setV(const V3& v) { return setXYZ(v.x, v.y, v.z); }
    // Same as setV; derived types copy their own fields too.
    virtual V3& copy(const V3& v) { return setV(v); }
    V3& setFromArray(const std::vector<double>& xyz, std::size_t offset = 0) {
        return setXYZ(xyz[offset], xyz[offset + 1], xyz[offset + 2]);
    }
    V3& setFromVector(std::span<const double> xyz, std::size_t offset = 0) {
        return setXYZ(xyz[offset], xyz[offset + 1], xyz[offset + 2]);
    }
    V3& setFromVector2(std::span<const double> xyz, std::size_t offset = 0) {
        return setXYZ(xyz[offset], xyz[offset + 1], z);
    }
    void setToVector(std::span<double> vec, std::size_t offset = 0) const {
        vec[offset] = x;
        vec[offset + 1] = y;
        vec[offset + 2] = z;
    }
    std::vector<double> asArray() const { return {x, y, z}; }
    // Angle 0 points along +y; a quarter turn along +x.
    void xyFromAng(double radians) {
        x = std::sin(radians);
        y = std::cos(radians);
    }

    V3& add(double x_, double y_ = 0, double z_ = 0) { return setXYZ(x + x_, y + y_, z + z_); }
    V3& sub(double x_, double y_, double z_) { return setXYZ(x - x_, y - y_, z - z_); }
    V3& addV(const V3& v) { return add(v.x, v.y, v.z); }
    V3& subV(const V3& v) { return sub(v.x, v.y, v.z); }
    V3& addVS(const V3& v, double s) { return add(v.x * s, v.y * s, v.z * s); }
    V3& scale(double s) { return setXYZ(x * s, y * s, z * s); }
    V3& scaleXYZ(double x_, double y_, double z_) { return setXYZ(x * x_, y * y_, z * z_); }
    V3& div(double s) { return scale(1 / s); }
    V3& crs(const V3& v) { return crsXYZ(v.x, v.y, v.z); }
    V3& crsXYZ(double x_, double y_, double z_) {
        return setXYZ(y * z_ - z * y_, z * x_ - x * z_, x * y_ - y * x_);
    }
    V3& minXYZ(double x_, double y_, double z_) {
        return setXYZ(x_ < x ? x_ : x, y_ < y ? y_ : y, z_ < z ? z_ : z);
    }
    V3& maxXYZ(double x_, double y_, double z_) {
        return setXYZ(x_ > x ? x_ : x, y_ > y ? y_ : y, z_ > z ? z_ : z);
    }
    // A zero or NaN length leaves the vector as it is. Testing the squared length spares the
    // square root for those; it is positive exactly when the length is.
    V3& nor(double size = 1) {
        const double squared = len2();
        return squared > 0 ? scale(size / std::sqrt(squared)) : *this;
    }
    // b·(1 − alpha) + a·alpha; b defaults to the vector itself.
    V3& mix(double alpha, const V3& a, const V3& b) {
        const double beta = 1 - alpha;
        return setXYZ(b.x * beta + a.x * alpha, b.y * beta + a.y * alpha, b.z * beta + a.z * alpha);
    }
    V3& mix(double alpha, const V3& a) { return mix(alpha, a, *this); }
    V3& lerp(const V3& to, double alpha) { return mix(alpha, to, *this); }
    // Rodrigues' rotation of v about a unit axis; v defaults to the vector itself.
    V3& rotateAroundAxis(const V3& axis, double angleRad, const V3& v);
    V3& rotateAroundAxis(const V3& axis, double angleRad) { return rotateAroundAxis(axis, angleRad, *this); }

    double len() const { return std::sqrt(len2()); }
    double len2() const { return x * x + y * y + z * z; }
    double dot() const { return len2(); }
    double dotV(const V3& v) const { return x * v.x + y * v.y + z * v.z; }
    double sqDist(const V3& v) const {
        const double dx = x - v.x;
        const double dy = y - v.y;
        const double dz = z - v.z;
        return dx * dx + dy * dy + dz * dz;
    }
    double dst(const V3& v) const { return std::sqrt(sqDist(v)); }
    // Exact equality; NaN never equals.
    bool idt(const V3& v) const { return x == v.x && y == v.y && z == v.z; }
    // "(x,y,z)" with three decimals each.
    virtual std::string toString() const;

    // Affine transform by m (bottom row ignored) into `into`, which is returned. Each result is
    // ((Mi0·x + Mi1·y) + Mi2·z) + Mi3, also on the SSE2 path, which gives the same bits.
    V3& mul(const M44& m, V3& into) const {
#if defined(__SSE2__)
        return mulSse2(m, into);
#else
        return mulPlain(m, into);
#endif
    }
    V3& mul(const M44& m) { return mul(m, *this); }
    // Projective transform (divided by w) into `to`; returns this source vector.
    V3& prj(const M44& mat, V3& to) {
        const double r = 1 / prjW(mat);
        to.setXYZ((mat.M00 * x + mat.M01 * y + mat.M02 * z + mat.M03) * r,
                  (mat.M10 * x + mat.M11 * y + mat.M12 * z + mat.M13) * r,
                  (mat.M20 * x + mat.M21 * y + mat.M22 * z + mat.M23) * r);
        return *this;
    }
    V3& prj(const M44& mat) { return prj(mat, *this); }
    // As prj without the translation in the numerators; w keeps M33.
    V3& prjRot(const M44& mat, V3& to) {
        const double r = 1 / prjW(mat);
        to.setXYZ((mat.M00 * x + mat.M01 * y + mat.M02 * z) * r,
                  (mat.M10 * x + mat.M11 * y + mat.M12 * z) * r,
                  (mat.M20 * x + mat.M21 * y + mat.M22 * z) * r);
        return *this;
    }
    V3& prjRot(const M44& mat) { return prjRot(mat, *this); }
    // The single components of prj, computed the same way.
    double prjX(const M44& mat) const {
        return (mat.M00 * x + mat.M01 * y + mat.M02 * z + mat.M03) * (1 / prjW(mat));
    }
    double prjY(const M44& mat) const {
        return (mat.M10 * x + mat.M11 * y + mat.M12 * z + mat.M13) * (1 / prjW(mat));
    }
    double prjZ(const M44& mat) const {
        return (mat.M20 * x + mat.M21 * y + mat.M22 * z + mat.M23) * (1 / prjW(mat));
    }

private:
    V3& mulPlain(const M44& m, V3& into) const {
        return into.setXYZ(m.M00 * x + m.M01 * y + m.M02 * z + m.M03,
                           m.M10 * x + m.M11 * y + m.M12 * z + m.M13,
                           m.M20 * x + m.M21 * y + m.M22 * z + m.M23);
    }
#if defined(__SSE2__)
    // The first two rows side by side: each row's pairs (Mi0, Mi1) and (Mi2, Mi3) are multiplied
    // by (x, y) and (z, 1) and then summed across the rows' lanes in the plain order; the third
    // row as in the plain form.
    V3& mulSse2(const M44& m, V3& into) const {
        const __m128d xy = _mm_loadu_pd(&x);
        const __m128d z1 = _mm_unpacklo_pd(_mm_set_sd(z), _mm_set_sd(1.0));
        const __m128d first0 = _mm_mul_pd(_mm_loadu_pd(&m.M00), xy);
        const __m128d first1 = _mm_mul_pd(_mm_loadu_pd(&m.M10), xy);
        const __m128d second0 = _mm_mul_pd(_mm_loadu_pd(&m.M02), z1);
        const __m128d second1 = _mm_mul_pd(_mm_loadu_pd(&m.M12), z1);
        __m128d sum = _mm_add_pd(_mm_unpacklo_pd(first0, first1), _mm_unpackhi_pd(first0, first1));
        sum = _mm_add_pd(sum, _mm_unpacklo_pd(second0, second1));
        sum = _mm_add_pd(sum, _mm_unpackhi_pd(second0, second1));
        const double z2 = m.M20 * x + m.M21 * y + m.M22 * z + m.M23;
        _mm_storeu_pd(&into.x, sum);
        into.z = z2;
        return into;
    }
#endif
    double prjW(const M44& mat) const { return mat.M30 * x + mat.M31 * y + mat.M32 * z + mat.M33; }
};
