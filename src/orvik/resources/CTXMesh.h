#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orvik/math/AABox.h"
#include "orvik/math/M44.h"
#include "orvik/math/Ray.h"
#include "orvik/math/V3.h"
#include "orvik/resources/CTXManaged.h"
#include "orvik/shader/ShaderRegisterReference.h"

class CTXShaderProgram;
namespace platform {
class GpuIndexBuffer;
class GpuVertexBuffer;
} // namespace platform

// The engine's triangle mesh: vertices in one interleaved layout of reals, triangle indices, and
// the GPU buffers made from them. The layout is fixed at construction: position always, then
// normal, colour, texture coordinates and an extra parameter of 1 to 4 floats where asked for,
// each in the next attribute slot, named by a register reference that shaders read it through.
// The geometry factories, the JSON import and picking stand in CTXMeshFactories.cpp,
// CTXMeshJson.cpp and CTXMeshPicking.cpp.
class CTXMesh : public CTXManaged {
public:
    std::string name;
    // Bounds of the positions written by pushData, pushNamedData and setNamedData.
    AABox aabox;

    explicit CTXMesh(bool normals = false, bool rgba = false, bool uv = false, int32_t param1size = 0);
    // Frees the GPU buffers.
    ~CTXMesh() override;

    // The first three values are the position; missing values are 0, surplus ones ignored.
    CTXMesh& pushData(std::initializer_list<double> values);
    // Values of attributes the layout lacks are dropped.
    CTXMesh& pushNamedData(double x = 0, double y = 0, double z = 0, double nx = 0, double ny = 0,
                           double nz = 0, double r = 0, double g = 0, double b = 0, double a = 0,
                           double u = 0, double v = 0);
    // Overwrites vertex idx; the bounding box only grows.
    CTXMesh& setNamedData(int32_t idx, double x = 0, double y = 0, double z = 0, double nx = 0, double ny = 0,
                          double nz = 0, double r = 0, double g = 0, double b = 0, double a = 0, double u = 0,
                          double v = 0);
    // Overwrites vertex idx with the values and zeros after them; the bounding box stays.
    CTXMesh& setData(int32_t idx, std::initializer_list<double> values);
    CTXMesh& setData1(int32_t idx, double a);
    CTXMesh& setData2(int32_t idx, double a, double b);
    CTXMesh& setData3(int32_t idx, double a, double b, double c);
    CTXMesh& setData4(int32_t idx, double a, double b, double c, double d);
    CTXMesh& setData5(int32_t idx, double a, double b, double c, double d, double e);
    CTXMesh& setData9(int32_t idx, double a, double b, double c, double d, double e, double f, double g,
                      double h, double i);
    CTXMesh& setData10(int32_t idx, double a, double b, double c, double d, double e, double f, double g,
                       double h, double i, double j);
    // Negative indices count back from the last vertex pushed so far.
    CTXMesh& pushTriangle(int32_t a, int32_t b, int32_t c);
    CTXMesh& setTriangle(int32_t idx, int32_t a, int32_t b, int32_t c);

    // Leaves the registry and frees the GPU buffers; the lists stay, so a later bind makes them
    // again.
    void dispose() override;
    // Uploads the lists; the GPU buffers only grow, each time to exactly the needed size.
    void update(bool indexBuffer = true, bool vertexBuffer = true);
    // Binds the attributes the current shader reads; makes the buffers first if needed.
    void bind() override;
    // numTris -1 draws every uploaded triangle; throws
    // ResourceError("numTris must be smaller than indexCount").
    void draw(int32_t firstIndex = 0, int32_t numTris = -1);
    void clearBinds();
    // Empties the lists; the GPU buffers stay.
    void reset();

    int32_t triCount() const;
    int32_t lastVertexId() const;
    int32_t vertexSize() const { return _vertexSize; }
    std::span<const double> vertexData() const { return _vertexData; }
    std::span<const uint32_t> indexArray() const { return _indexArray; }

    // None where the layout lacks the attribute.
    const ShaderRegisterReference* xyzRef() const { return refOf(POSITION); }
    const ShaderRegisterReference* normalRef() const { return refOf(NORMAL); }
    const ShaderRegisterReference* rgbaRef() const { return refOf(RGBA); }
    const ShaderRegisterReference* uvRef() const { return refOf(UV); }
    const ShaderRegisterReference* param1Ref() const { return refOf(PARAM1); }

    // The nearest hit of the ray (in the space transform maps the mesh into) in out, with its
    // texture coordinates in outuv where the layout has them; none without a hit. Shares
    // scratch objects with every mesh.
    V3* pickNearest(const Ray& ray, V3& out, const M44* transform = nullptr, V3* outuv = nullptr);
    // Normals point away from the centre; a vertex at the centre gets (0, 0, 0).
    CTXMesh& sphericalNormals(double cx = 0, double cy = 0, double cz = 0);

    // Corners at ±1 in the plane z = 0, facing −z; v = 0 at the top.
    static std::unique_ptr<CTXMesh> quad(bool normals = false, bool rgba = false, bool uv = false,
                                         bool flipped = false);
    // Radius 1, vertex 0 at the top, clockwise seen from +z.
    static std::unique_ptr<CTXMesh> circle(int32_t points, bool normals = false, bool rgba = false,
                                           bool uv = false, bool flipped = false);
    // Inner and outer vertex pairs, outer radius 1.
    static std::unique_ptr<CTXMesh> ring(int32_t points, double innerRad, bool normals = false,
                                         bool rgba = false, bool uv = false, bool flipped = false);
    // Radius 2.
    static std::unique_ptr<CTXMesh> sphere(int32_t divh = 6, int32_t divv = 9, bool normals = false,
                                           bool rgba = false, bool uv = false);
    static std::unique_ptr<CTXMesh> cube(bool normals = false, bool rgba = false, bool uv = false);
    // A decoded mesh description; anything missing or of the wrong kind raises ResourceError.
    static std::unique_ptr<CTXMesh> fromJson(const nlohmann::json& meshData, bool normals = false,
                                             bool rgba = false, bool uv = false, double scale = 1);
    // The same from JSON text; text that does not parse raises ResourceError.
    static std::unique_ptr<CTXMesh> fromJsonText(std::string_view text, bool normals = false,
                                                 bool rgba = false, bool uv = false, double scale = 1);

protected:
    void load() override;
    void unload() override;
    // Unlike unload, also drops a vertex buffer made before there were any triangles: in the new
    // context it would be a buffer of the old one.
    void recover() override;

private:
    enum Attribute { POSITION, NORMAL, RGBA, UV, PARAM1, ATTRIBUTE_COUNT };
    // Position, normal, colour, texture coordinates and the widest extra parameter.
    static constexpr std::size_t MAX_VERTEX_SIZE = 3 + 3 + 4 + 2 + 4;
    struct Layout {
        std::optional<ShaderRegisterReference> ref;
        int32_t offset = 0;
        int32_t floats = 0;
    };

    std::array<Layout, ATTRIBUTE_COUNT> _layout;
    std::vector<double> _vertexData;
    int32_t _vertexSize = 3;
    int32_t _vertexCount = 0;
    int32_t _indexCount = 0;
    std::vector<uint32_t> _indexArray;
    platform::GpuVertexBuffer* _vertexBuffer = nullptr;
    platform::GpuIndexBuffer* _indexBuffer = nullptr;
    V3 _uvout;

    static std::array<V3, 3> _pickPositions;
    static std::array<V3, 3> _pickUVs;
    static M44 _pickMatrix;
    static Ray _pickRay;

    const ShaderRegisterReference* refOf(Attribute attribute) const;
    bool has(Attribute attribute) const { return _layout[attribute].ref.has_value(); }
    static bool isUsing(const CTXShaderProgram* shader, Attribute attribute);
    // Calls visit(layout) for every attribute of the layout that the current shader reads.
    template <typename Visit>
    void forEachAttributeInUse(Visit visit) const;
    void growBox(double x, double y, double z);
    // Writes values and zeros up to the end of the vertex starting at float `start`.
    void writeVertex(std::size_t start, std::span<const double> values);
    void writeNamed(std::size_t start, const std::array<double, 12>& named);
    std::size_t vertexStart(int32_t idx) const;
    void readCorner(uint32_t vertex, V3& position, V3* uv) const;
    void disposeBuffers();
    template <class Buffer, class Make>
    static void fitBuffer(Buffer*& buffer, int32_t capacity, int32_t count, Make make);
};
