// CTXMesh: ray picking over the triangles.
#include "orvik/resources/CTXMesh.h"

#include "orvik/resources/ResourceError.h"

// Scratch that each pick on any mesh overwrites, so two picks must not run at the same time.
std::array<V3, 3> CTXMesh::_pickPositions;
std::array<V3, 3> CTXMesh::_pickUVs;
M44 CTXMesh::_pickMatrix;
Ray CTXMesh::_pickRay;

namespace {

// Below this many indices the triangles are tested without the bounding box first.
constexpr int32_t PICK_BOX_TEST_INDICES = 30;

} // namespace

void CTXMesh::readCorner(uint32_t vertex, V3& position, V3* uv) const {
    const std::size_t start = static_cast<std::size_t>(vertex) * static_cast<std::size_t>(_vertexSize);
    // Indices are stored without a range check, so a bad one is caught here, before the read.
    if (start + static_cast<std::size_t>(_vertexSize) > _vertexData.size()) {
        throw ResourceError("Triangle refers to vertex " + std::to_string(vertex) + ", which does not exist");
    }
    position.setFromVector(_vertexData, start);
    if (uv != nullptr) {
        // Pass uv only when the layout has texture coordinates; pickNearest makes sure of that.
        uv->setFromVector2(_vertexData, start + static_cast<std::size_t>(_layout[UV].offset));
    }
}

V3* CTXMesh::pickNearest(const Ray& ray, V3& out, const M44* transform, V3* outuv) {
    const Ray* testRay = &ray;
    if (transform != nullptr) {
        // Moving the ray into mesh space once saves transforming every vertex; the hit is mapped
        // back at the end.
        _pickMatrix.copy(*transform).inv();
        _pickRay.setRay(ray).mul(_pickMatrix);
        testRay = &_pickRay;
    }
    if (_indexArray.size() > PICK_BOX_TEST_INDICES && !aabox.intersects(*testRay)) {
        return nullptr;
    }
    const bool lookUpUV = outuv != nullptr && has(UV);
    auto& [a, b, c] = _pickPositions;
    auto& [auv, buv, cuv] = _pickUVs;
    // -1 means no hit yet, as a squared distance cannot be negative. At equal distance the earlier
    // triangle wins.
    double best = -1;
    for (std::size_t i = 0; i + 2 < _indexArray.size(); i += 3) {
        readCorner(_indexArray[i], a, lookUpUV ? &auv : nullptr);
        readCorner(_indexArray[i + 1], b, lookUpUV ? &buv : nullptr);
        readCorner(_indexArray[i + 2], c, lookUpUV ? &cuv : nullptr);
        // The hit point comes back in a, replacing the corner, which is read anew for the next
        // triangle.
        if (!testRay->testTriangle(a, b, c, &a, &auv, &buv, &cuv, lookUpUV ? &_uvout : nullptr)) {
            continue;
        }
        const double d = a.sqDist(testRay->origin);
        if (best < 0 || d < best) {
            out.setV(a);
            if (lookUpUV) {
                outuv->setV(_uvout);
            }
            best = d;
        }
    }
    // On a miss, out and outuv keep their old values.
    if (best < 0) {
        return nullptr;
    }
    if (transform != nullptr) {
        out.mul(*transform);
    }
    return &out;
}
