/*
 * Maps fixed clip-space corners back through a projection and then compares them with a box, one
 * face at a time. update must run before doesIntersect, which reads the corners it stored; the
 * inverse is kept in a static matrix that all instances share and every update overwrites.
 */
#include "orvik/Frustum.h"

#include "orvik/math/AABox.h"
#include "orvik/math/M44.h"

const std::array<V3, 8> Frustum::CLIP_CORNERS = {
    V3(-1, -1, 0), V3(-1, -1, 1), V3(-1, 1, 0), V3(-1, 1, 1),
    V3(1, -1, 0),  V3(1, -1, 1),  V3(1, 1, 0),  V3(1, 1, 1),
};
M44 Frustum::_invProjection;

void Frustum::update(const M44& projection) {
    _invProjection.copy(projection).inv();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        V3 clip = CLIP_CORNERS[i];
        clip.prj(_invProjection, corners[i]);
    }
}

bool Frustum::doesIntersect(const AABox& aabox, const M44& transform) const {
    const V3& lo = aabox.min;
    const V3& hi = aabox.max;
    // Each test looks for one corner on the inner side of a face; true means only that none of the
    // six faces separates the two.
    return anyCorner([&](const V3& c) { return c.prjX(transform) > lo.x; }) &&
           anyCorner([&](const V3& c) { return c.prjX(transform) < hi.x; }) &&
           anyCorner([&](const V3& c) { return c.prjY(transform) > lo.y; }) &&
           anyCorner([&](const V3& c) { return c.prjY(transform) < hi.y; }) &&
           anyCorner([&](const V3& c) { return c.prjZ(transform) > lo.z; }) &&
           anyCorner([&](const V3& c) { return c.prjZ(transform) < hi.z; });
}
