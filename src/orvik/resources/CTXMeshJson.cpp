// CTXMesh: the import of JSON mesh descriptions.
#include "orvik/resources/CTXMesh.h"

#include <nlohmann/json.hpp>

#include "orvik/resources/ResourceError.h"
#include "platform/gpu/GpuTypes.h"

namespace {

// The numbers of array `key`, which must hold at least `count` of them.
const nlohmann::json& numberArray(const nlohmann::json& meshData, const char* key, std::size_t count) {
    // The result refers into meshData, which must outlive it. With a count of 0 the array must
    // still be there but may be empty.
    const auto found = meshData.find(key);
    if (found == meshData.end() || !found->is_array()) {
        throw ResourceError(std::string("Mesh JSON has no \"") + key + "\" array");
    }
    if (found->size() < count) {
        throw ResourceError(std::string("Mesh JSON \"") + key + "\" holds " + std::to_string(found->size()) +
                            " values, needs " + std::to_string(count));
    }
    // Checking the entries here lets fromJson convert them later without meeting a value of
    // another kind. Entries beyond count are ignored and not checked.
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*found)[i].is_number()) {
            throw ResourceError(std::string("Mesh JSON \"") + key + "\" entry " + std::to_string(i) +
                                " is not a number");
        }
    }
    return *found;
}

int64_t countField(const nlohmann::json& meshData, const char* key) {
    const auto found = meshData.find(key);
    // Only JSON integers pass; 4.0 is refused even though it is a whole number.
    if (found == meshData.end() || !found->is_number_integer() || found->get<int64_t>() < 0) {
        throw ResourceError(std::string("Mesh JSON needs \"") + key + "\" as a count");
    }
    return found->get<int64_t>();
}

} // namespace

std::unique_ptr<CTXMesh> CTXMesh::fromJson(const nlohmann::json& meshData, bool normals, bool rgba, bool uv,
                                           double scale) {
    // The fields and array sizes are checked before the mesh is built, and index entries as the
    // triangles are pushed. Points, normals and uvs are required even when the requested layout
    // drops them.
    if (!meshData.is_object()) {
        throw ResourceError("Mesh JSON must be an object");
    }
    const int64_t pointCount = countField(meshData, "pointcount");
    // Tested first, because this count sets the sizes demanded of the arrays below and the number
    // of vertices pushed.
    if (pointCount > platform::GpuLimits::MAX_VERTICES) {
        throw ResourceError("Mesh JSON \"pointcount\" exceeds " +
                            std::to_string(platform::GpuLimits::MAX_VERTICES));
    }
    const auto points = static_cast<std::size_t>(pointCount);
    const auto& xyz = numberArray(meshData, "points", points * 3);
    const auto& normalValues = numberArray(meshData, "normals", points * 3);
    const auto& uvs = numberArray(meshData, "uvs", points * 2);
    const auto rgbaKey = meshData.find("rgba");
    // Colours are optional: a missing or null rgba makes each vertex opaque white. If present, it
    // must be complete, even for a layout without colour.
    const bool hasRgba = rgbaKey != meshData.end() && !rgbaKey->is_null();
    const nlohmann::json* colours = hasRgba ? &numberArray(meshData, "rgba", points * 4) : nullptr;
    const int64_t indexCount = countField(meshData, "indexcnt");
    const auto indexKey = meshData.find("indexarray");
    // The test against end() must come before the iterator is used. The entries themselves are
    // checked by the index lambda below.
    if (indexCount % 3 != 0 || indexKey == meshData.end() || !indexKey->is_array() ||
        indexKey->size() < static_cast<std::size_t>(indexCount)) {
        throw ResourceError("Mesh JSON needs an \"indexarray\" of \"indexcnt\" entries, a multiple of 3");
    }

    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    // A missing name, or one that is not a string, leaves the mesh unnamed and raises no error.
    if (const auto nameKey = meshData.find("name"); nameKey != meshData.end() && nameKey->is_string()) {
        mesh->name = nameKey->get<std::string>();
    }
    const auto value = [](const nlohmann::json& array, std::size_t i) { return array[i].get<double>(); };
    for (std::size_t i = 0; i < points; ++i) {
        const auto colour = [&](std::size_t c) { return colours ? value(*colours, 4 * i + c) : 1.0; };
        // Only positions are scaled; normals keep their length.
        mesh->pushNamedData(value(xyz, 3 * i) * scale, value(xyz, 3 * i + 1) * scale,
                            value(xyz, 3 * i + 2) * scale, value(normalValues, 3 * i),
                            value(normalValues, 3 * i + 1), value(normalValues, 3 * i + 2), colour(0),
                            colour(1), colour(2), colour(3), value(uvs, 2 * i), value(uvs, 2 * i + 1));
    }
    const auto index = [&](std::size_t p) {
        const auto& entry = (*indexKey)[p];
        // An entry that is not an integer becomes pointCount, which the range test below refuses,
        // so one error covers both cases. With 4 points, -1 checks as vertex 3 and passes, while
        // -5 checks as -1 and throws.
        const int64_t resolved = entry.is_number_integer() ? entry.get<int64_t>() : pointCount;
        const int64_t vertex = resolved < 0 ? pointCount + resolved : resolved;
        if (vertex < 0 || vertex >= pointCount) {
            throw ResourceError("Mesh JSON index " + std::to_string(p) + " names no vertex");
        }
        // Returned with its sign, since pushTriangle resolves negative indices itself. That gives
        // the same vertex only because all points are pushed by now.
        return static_cast<int32_t>(resolved);
    };
    for (std::size_t p = 0; p < static_cast<std::size_t>(indexCount); p += 3) {
        // The second and third corners are swapped, which reverses the winding: 0, 1, 2 in the
        // JSON is stored as 0, 2, 1. An index count divisible by 3 keeps p + 2 in range.
        mesh->pushTriangle(index(p), index(p + 2), index(p + 1));
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::fromJsonText(std::string_view text, bool normals, bool rgba, bool uv,
                                               double scale) {
    // The false argument makes a syntax error yield a discarded value instead of the library's own
    // exception, so callers see ResourceError.
    const auto meshData = nlohmann::json::parse(text, nullptr, false);
    if (meshData.is_discarded()) {
        throw ResourceError("Mesh JSON does not parse");
    }
    return fromJson(meshData, normals, rgba, uv, scale);
}
