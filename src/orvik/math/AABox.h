#pragma once

#include "orvik/math/Ray.h"
#include "orvik/math/V3.h"

// Axis-aligned box holding the points between min and max on every axis, faces included.
class AABox {
public:
    V3 min;
    V3 max;

    AABox& init(double x, double y, double z) {
        min.setXYZ(x, y, z);
        max.setXYZ(x, y, z);
        return *this;
    }
    // Grows the box to hold the point.
    AABox& extend(double x, double y, double z) {
        min.minXYZ(x, y, z);
        max.maxXYZ(x, y, z);
        return *this;
    }
    // Whether the ray (its direction need not be normalised) meets the box; an origin inside
    // or on a face always does.
    bool intersects(const Ray& ray) const;
    // The midpoint, in the box's own vector: the next read overwrites it.
    const V3& center() const {
        return _center.setXYZ((min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2);
    }
    double width() const { return max.x - min.x; }
    double height() const { return max.y - min.y; }
    double depth() const { return max.z - min.z; }

private:
    mutable V3 _center;
};

// Woo's fast ray-box intersection: of the faces that face the ray origin, the farthest along the
// ray is the only one it can enter through. Inline, with the per-axis state in local arrays the
// compiler keeps in registers: a touch tests it against every mesh it may pick.
inline bool AABox::intersects(const Ray& ray) const {
    const V3& o = ray.origin;
    const V3& d = ray.direction;
    const double origin[3] = {o.x, o.y, o.z};
    const double direction[3] = {d.x, d.y, d.z};
    const double low[3] = {min.x, min.y, min.z};
    const double high[3] = {max.x, max.y, max.z};

    // Per axis the distance to the face that faces the origin; −1 where the origin lies between
    // the two faces or the ray runs parallel to them.
    bool inside = true;
    double dist[3];
    for (int i = 0; i < 3; ++i) {
        const bool left = origin[i] < low[i];
        const bool right = origin[i] > high[i];
        const bool middle = !left && !right;
        inside = inside && middle;
        const double candidatePlane = left ? low[i] : high[i];
        dist[i] = !middle && direction[i] != 0 ? (candidatePlane - origin[i]) / direction[i] : -1;
    }
    if (inside) {
        return true;
    }

    // The farthest face; ties keep the earlier axis.
    int plane = 0;
    for (int i = 1; i < 3; ++i) {
        if (dist[i] > dist[plane]) {
            plane = i;
        }
    }
    const double t = dist[plane];
    if (t < 0) {
        return false;
    }
    for (int j = 0; j < 3; ++j) {
        const double coord = origin[j] + t * direction[j];
        if (j != plane && (coord < low[j] || coord > high[j])) {
            return false;
        }
    }
    return true;
}
