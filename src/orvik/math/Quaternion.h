#pragma once

#include <string>

class M44;
class V3;

// Rotation as a unit quaternion: (x, y, z) the vector part, w the scalar part. Made without
// arguments it is (0, 0, 0, 0), not the identity. Angles are radians except in setFromAxis and
// setFromAxisV, which take degrees. transform uses scratch quaternions shared by all: one thread only.
class Quaternion {
public:
    double x;
    double y;
    double z;
    double w;

    constexpr Quaternion(double x_ = 0, double y_ = 0, double z_ = 0, double w_ = 0)
        : x(x_), y(y_), z(z_), w(w_) {}

    Quaternion& setAll(double x_, double y_, double z_, double w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
        return *this;
    }
    Quaternion& setQ(const Quaternion& q) { return setAll(q.x, q.y, q.z, q.w); }
    Quaternion& idt() { return setAll(0, 0, 0, 1); }
    double len2() const { return x * x + y * y + z * z + w * w; }
    double len() const;
    double dot(const Quaternion& other) const {
        return x * other.x + y * other.y + z * other.z + w * other.w;
    }
    // Leaves a quaternion of length 0, or within the tolerance of length 1, as it is.
    Quaternion& nor();
    Quaternion& conjugate() { return setAll(-x, -y, -z, w); }
    Quaternion& mulS(double scalar) { return setAll(x * scalar, y * scalar, z * scalar, w * scalar); }
    // this := this × q (Hamilton product).
    Quaternion& mul(const Quaternion& q) { return setProduct(*this, q); }
    // this := q × this.
    Quaternion& mulLeft(const Quaternion& q) { return setProduct(q, *this); }
    // yaw about y × pitch about x × roll about z: roll acts first.
    Quaternion& setEulerAngles(double yaw, double pitch, double roll);
    // angle in degrees about a unit axis; normalised.
    Quaternion& setFromAxis(double x_, double y_, double z_, double angle);
    Quaternion& setFromAxisV(const V3& v, double angle);
    Quaternion& setFromMatrix(const M44& matrix);
    // The rotation matrix given row by row; not normalised.
    Quaternion& setFromAxes(double xx, double xy, double xz, double yx, double yy, double yz, double zx,
                            double zy, double zz);
    // Overwrites all of m with this rotation; returns the quaternion.
    Quaternion& toMatrix(M44& m);
    // Turns v in place; the quaternion does not change.
    Quaternion& transform(V3& v);
    // Moves towards end by alpha; may negate end in place (same rotation). Not normalised.
    Quaternion& slerp(Quaternion& end, double alpha);
    // The same object, or all four components exactly equal.
    bool equals(const Quaternion& o) const {
        return &o == this || (x == o.x && y == o.y && z == o.z && w == o.w);
    }
    // "[x|y|z|w]", each number in its shortest round-trip form.
    std::string toString() const;

    static constexpr double NORMALIZATION_TOLERANCE = 0.00001;

private:
    Quaternion& setProduct(const Quaternion& p, const Quaternion& q) {
        return setAll(
            p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y, p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z,
            p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x, p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z);
    }

    // Scratch for transform: the vector as a quaternion, and the conjugate.
    static Quaternion _tmpV;
    static Quaternion _tmpConj;
};
