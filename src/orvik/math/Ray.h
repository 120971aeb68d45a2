#pragma once

#include <string>

#include "orvik/math/V3.h"

// Half-line from an origin along a direction, for picking. The direction setters normalise;
// setRay and mul keep the direction as it comes. mul's end point is shared by all rays: one
// thread only.
class Ray {
public:
    V3 origin;
    V3 direction;

    Ray& setV(const V3& origin_, const V3& direction_) {
        return setOriginV(origin_).setDirectionV(direction_);
    }
    Ray& setOriginV(const V3& origin_) {
        origin.setV(origin_);
        return *this;
    }
    Ray& setOriginXYZ(double x = 0, double y = 0, double z = 0) {
        origin.setXYZ(x, y, z);
        return *this;
    }
    Ray& setDirectionV(const V3& direction_) {
        direction.setV(direction_).nor();
        return *this;
    }
    // A zero direction stays zero.
    Ray& setDirectionXYZ(double x = 0, double y = 0, double z = 0) {
        direction.setXYZ(x, y, z).nor();
        return *this;
    }
    Ray& setRay(const Ray& r) {
        origin.setV(r.origin);
        direction.setV(r.direction);
        return *this;
    }
    // Transforms origin and end point as points, so the direction keeps the matrix's scale.
    Ray& mul(const M44& matrix);

    // Two-sided Möller–Trumbore test of the whole line (hits behind the origin count, as do
    // edges and corners). On a hit, uvout (when it and the three corner uvs are given) receives
    // the interpolated texture coordinates and then out (when given) the hit point; out is written
    // last, so it may be one of the corners. Inline and on plain locals: it runs for every
    // triangle of a picked mesh.
    bool testTriangle(const V3& a, const V3& b, const V3& c, V3* out = nullptr, const V3* auv = nullptr,
                      const V3* buv = nullptr, const V3* cuv = nullptr, V3* uvout = nullptr) const {
        const V3 edge1 = V3(b).subV(a);
        const V3 edge2 = V3(c).subV(a);
        const V3 p = V3(direction).crs(edge2);
        const double det = edge1.dotV(p);
        // |det| at or below EPSILON (0 included): the ray runs parallel to the plane.
        const bool facing = det > EPSILON;
        if (!facing && !(det < -EPSILON)) {
            return false;
        }
        // u and v stay scaled by det until a hit is certain; the bounds flip with its sign.
        const V3 s = V3(origin).subV(a);
        const double u = s.dotV(p);
        if (facing ? (u < 0 || u > det) : (u > 0 || u < det)) {
            return false;
        }
        const V3 q = V3(s).crs(edge1);
        const double v = direction.dotV(q);
        if (facing ? (v < 0 || u + v > det) : (v > 0 || u + v < det)) {
            return false;
        }
        if (uvout != nullptr && auv != nullptr && buv != nullptr && cuv != nullptr) {
            const double bu = u / det;
            const double cv = v / det;
            const double aw = 1 - (bu + cv);
            uvout->setXYZ(auv->x * aw + buv->x * bu + cuv->x * cv, auv->y * aw + buv->y * bu + cuv->y * cv,
                          0);
        }
        if (out != nullptr) {
            const double t = edge2.dotV(q) * (1 / det);
            out->setXYZ(origin.x + direction.x * t, origin.y + direction.y * t, origin.z + direction.z * t);
        }
        return true;
    }

    // "ray [(origin):(direction)]".
    std::string toString() const;

private:
    // Below this magnitude the determinant counts as a ray parallel to the triangle.
    static constexpr double EPSILON = 1e-16;

    // The transformed end point of mul.
    static V3 _end;
};
