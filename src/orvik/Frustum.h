#pragma once

#include <array>

#include "orvik/math/V3.h"

class AABox;
class M44;

// The eight corner points of a camera's view volume, in the camera's own space.
class Frustum {
public:
    // Clip x and y at −1 and +1 with depth 0 and 1, x slowest, depth fastest.
    std::array<V3, 8> corners;

    // Maps the clip-space corners back through the inverse of projection; throws
    // MathError("non-invertible matrix") for a singular projection.
    void update(const M44& projection);
    // False when all corners, mapped by transform into the box's space, lie outside one face of
    // the box; corners on a face count as outside.
    bool doesIntersect(const AABox& aabox, const M44& transform) const;

private:
    static const std::array<V3, 8> CLIP_CORNERS;
    static M44 _invProjection;

    template <typename Predicate>
    bool anyCorner(Predicate predicate) const {
        for (const V3& corner : corners) {
            if (predicate(corner)) {
                return true;
            }
        }
        return false;
    }
};
