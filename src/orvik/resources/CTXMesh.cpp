/*
 * Keeps a triangle mesh as interleaved vertex floats plus an index list in main memory, copies
 * both into GPU buffers, and can draw it, pick on it with a ray, or build it from stock shapes and
 * JSON. The constructor fixes which attributes a vertex has and where they lie; pushes and setters
 * then write through that layout. Changes to the arrays reach the GPU through update, which bind
 * runs by way of load while there is no index buffer. Drawing goes bind, draw, clearBinds under
 * one current shader. Picking reads the arrays and needs no GPU.
 */
#include "orvik/resources/CTXMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "orvik/CTX.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/resources/ResourceError.h"
#include "orvik/shader/ShaderAssembler.h"
#include "platform/gpu/Gpu.h"

using platform::VertexFormat;

// Scratch of pickNearest, shared by all meshes, so picking belongs to one thread. The values mean
// nothing between calls.
std::array<V3, 3> CTXMesh::_pickPositions;
std::array<V3, 3> CTXMesh::_pickUVs;
M44 CTXMesh::_pickMatrix;
Ray CTXMesh::_pickRay;

namespace {

// Meshes above this many indices get the box test before their triangles: 10 triangles (30
// indices) are tested directly, 11 are not.
constexpr int32_t PICK_BOX_TEST_INDICES = 30;

// Write mask of an attribute of 1 to 4 floats: its first components.
int32_t maskOf(int32_t floats) { return (1 << floats) - 1; }

} // namespace

CTXMesh::CTXMesh(bool normals, bool rgba, bool uv, int32_t param1size) {
    if (param1size < 0 || param1size > 4) {
        throw ResourceError("Extra parameter must have 0 to 4 floats, has " + std::to_string(param1size));
    }
    // Indexed by Attribute, so the order must match that enum; 0 marks an absent attribute. With
    // normals and uv alone it is 3, 3, 0, 2, 0.
    const std::array<int32_t, ATTRIBUTE_COUNT> floats = {3, normals ? 3 : 0, rgba ? 4 : 0, uv ? 2 : 0,
                                                        param1size};
    int32_t offset = 0;
    int32_t slot = 0;
    for (int attribute = POSITION; attribute < ATTRIBUTE_COUNT; ++attribute) {
        if (floats[attribute] == 0) {
            continue;
        }
        // The slot advances for present attributes alone, so registers have no gaps. Position,
        // normal and uv get slots 0, 1, 2 at offsets 0, 3, 6, and the vertex size becomes 8.
        _layout[attribute] = {ShaderRegisterReference(ShaderAssembler::REG_ATTRIBUTE, slot++,
                                                      maskOf(floats[attribute])),
                              offset, floats[attribute]};
        offset += floats[attribute];
    }
    _vertexSize = offset;
}

// The base destructor does not free buffers, and a virtual call made from there could no longer
// reach this class, so it is done here.
CTXMesh::~CTXMesh() { disposeBuffers(); }

void CTXMesh::dispose() {
    // Leaves the registry first, then frees the buffers. The vertex and index arrays stay in
    // memory.
    CTXManaged::dispose();
    disposeBuffers();
}

const ShaderRegisterReference* CTXMesh::refOf(Attribute attribute) const {
    const auto& ref = _layout[attribute].ref;
    // Points into the mesh's own layout, so it is valid as long as the mesh is; nullptr says the
    // mesh lacks the attribute.
    return ref ? &*ref : nullptr;
}

void CTXMesh::growBox(double x, double y, double z) {
    // An empty array marks the first vertex, which starts the box afresh instead of stretching an
    // old one. Callers must therefore grow the box before they enlarge _vertexData.
    if (_vertexData.empty()) {
        aabox.init(x, y, z);
    } else {
        aabox.extend(x, y, z);
    }
}

std::size_t CTXMesh::vertexStart(int32_t idx) const {
    // An empty mesh has lastVertexId −1, so it refuses any index.
    if (idx < 0 || idx > lastVertexId()) {
        throw ResourceError("Vertex " + std::to_string(idx) + " does not exist");
    }
    return static_cast<std::size_t>(idx) * static_cast<std::size_t>(_vertexSize);
}

void CTXMesh::writeVertex(std::size_t start, std::span<const double> values) {
    const auto size = static_cast<std::size_t>(_vertexSize);
    // Surplus values are dropped and missing ones become 0: three values given to an 8-float
    // vertex leave five zeros behind them.
    const std::size_t given = std::min(values.size(), size);
    std::copy_n(values.begin(), given, _vertexData.begin() + static_cast<std::ptrdiff_t>(start));
    std::fill_n(_vertexData.begin() + static_cast<std::ptrdiff_t>(start + given), size - given, 0.0);
}

// named holds x y z, nx ny nz, r g b a, u v.
void CTXMesh::writeNamed(std::size_t start, const std::array<double, 12>& named) {
    // Where each attribute begins in named. An attribute the mesh lacks is skipped, so in a mesh
    // with uv alone the values at 10 and 11 land at offsets 3 and 4 of the vertex.
    static constexpr std::array<std::size_t, PARAM1> NAMED_START = {0, 3, 6, 10};
    for (int attribute = POSITION; attribute < PARAM1; ++attribute) {
        const Layout& layout = _layout[attribute];
        if (layout.ref) {
            std::copy_n(named.begin() + static_cast<std::ptrdiff_t>(NAMED_START[attribute]), layout.floats,
                        _vertexData.begin() + static_cast<std::ptrdiff_t>(start) + layout.offset);
        }
    }
}

CTXMesh& CTXMesh::pushData(std::initializer_list<double> values) {
    const auto at = [&](std::size_t i) { return i < values.size() ? values.begin()[i] : 0.0; };
    // The first three values are taken as the position, which the layout puts at offset 0.
    // Positions left out count as 0, just as writeVertex stores them.
    growBox(at(0), at(1), at(2));
    const std::size_t start = _vertexData.size();
    _vertexData.resize(start + static_cast<std::size_t>(_vertexSize));
    writeVertex(start, values);
    return *this;
}

// The extra parameter of a vertex pushed by name is 0.
CTXMesh& CTXMesh::pushNamedData(double x, double y, double z, double nx, double ny, double nz,
                                double r, double g, double b, double a, double u, double v) {
    growBox(x, y, z);
    const std::size_t start = _vertexData.size();
    _vertexData.resize(start + static_cast<std::size_t>(_vertexSize), 0.0);
    writeNamed(start, {x, y, z, nx, ny, nz, r, g, b, a, u, v});
    return *this;
}

// The extra parameter of the vertex keeps its value.
CTXMesh& CTXMesh::setNamedData(int32_t idx, double x, double y, double z, double nx, double ny,
                               double nz, double r, double g, double b, double a, double u,
                               double v) {
    // Looks the vertex up first, so a bad index throws before the box or the data change. The box
    // keeps the old position inside as well, and may thus be larger than the mesh.
    const std::size_t start = vertexStart(idx);
    growBox(x, y, z);
    writeNamed(start, {x, y, z, nx, ny, nz, r, g, b, a, u, v});
    return *this;
}

CTXMesh& CTXMesh::setData(int32_t idx, std::initializer_list<double> values) {
    // Replaces the whole vertex, not just its leading floats: setData1 on an 8-float vertex sets
    // the other seven to 0.
    writeVertex(vertexStart(idx), values);
    return *this;
}

CTXMesh& CTXMesh::setData1(int32_t idx, double a) { return setData(idx, {a}); }

CTXMesh& CTXMesh::setData2(int32_t idx, double a, double b) { return setData(idx, {a, b}); }

CTXMesh& CTXMesh::setData3(int32_t idx, double a, double b, double c) {
    return setData(idx, {a, b, c});
}

CTXMesh& CTXMesh::setData4(int32_t idx, double a, double b, double c, double d) {
    return setData(idx, {a, b, c, d});
}

CTXMesh& CTXMesh::setData5(int32_t idx, double a, double b, double c, double d, double e) {
    return setData(idx, {a, b, c, d, e});
}

CTXMesh& CTXMesh::setData9(int32_t idx, double a, double b, double c, double d, double e,
                           double f, double g, double h, double i) {
    return setData(idx, {a, b, c, d, e, f, g, h, i});
}

CTXMesh& CTXMesh::setData10(int32_t idx, double a, double b, double c, double d, double e,
                            double f, double g, double h, double i, double j) {
    return setData(idx, {a, b, c, d, e, f, g, h, i, j});
}

CTXMesh& CTXMesh::pushTriangle(int32_t a, int32_t b, int32_t c) {
    // A negative index counts back from the vertices pushed so far: with 4 vertices, −1 names
    // vertex 3. Indices are not checked against the vertex count here, so a triangle may name a
    // vertex that is pushed later, as sphere does.
    const int32_t vertices = lastVertexId() + 1;
    for (const int32_t index : {a, b, c}) {
        _indexArray.push_back(static_cast<uint32_t>(index < 0 ? vertices + index : index));
    }
    return *this;
}

CTXMesh& CTXMesh::setTriangle(int32_t idx, int32_t a, int32_t b, int32_t c) {
    if (idx < 0 || idx >= triCount()) {
        throw ResourceError("Triangle " + std::to_string(idx) + " does not exist");
    }
    const auto start = static_cast<std::size_t>(idx) * 3;
    // Corners must be absolute vertex numbers here; counting back from the end is done by
    // pushTriangle.
    _indexArray[start] = static_cast<uint32_t>(a);
    _indexArray[start + 1] = static_cast<uint32_t>(b);
    _indexArray[start + 2] = static_cast<uint32_t>(c);
    return *this;
}

int32_t CTXMesh::triCount() const { return static_cast<int32_t>(_indexArray.size() / 3); }

int32_t CTXMesh::lastVertexId() const {
    // The number of vertices less one, so −1 when there are none. The vertex size is at least 3,
    // as position is always present.
    return static_cast<int32_t>(_vertexData.size() / static_cast<std::size_t>(_vertexSize)) - 1;
}

// Replaces a buffer too small for `count` items by one of exactly that size, none for no items.
template <class Buffer, class Make>
void CTXMesh::fitBuffer(Buffer*& buffer, int32_t capacity, int32_t count, Make make) {
    // A buffer that is large enough is kept even when the mesh has shrunk: room for 36 serves 30.
    if (buffer != nullptr && capacity >= count) {
        return;
    }
    // Also sets the pointer to nullptr, so a failing make leaves no dangling buffer behind.
    freeGpuObject(buffer);
    if (count > 0) {
        buffer = &make();
    }
}

void CTXMesh::update(bool indexBuffer, bool vertexBuffer) {
    platform::Gpu& gpu = requireGpuContext();
    if (vertexBuffer) {
        // The count is fixed at upload and sizes both the buffer and the copy.
        _vertexCount = lastVertexId() + 1;
        fitBuffer(_vertexBuffer, _vertexBuffer ? _vertexBuffer->numVertices() : 0, _vertexCount,
                  [&]() -> platform::GpuVertexBuffer& { return gpu.createVertexBuffer(_vertexCount, _vertexSize); });
        if (_vertexBuffer != nullptr) {
            _vertexBuffer->uploadFromVector(_vertexData, 0, _vertexCount);
        }
    }
    if (indexBuffer) {
        // draw takes its triangle count from here, so triangles pushed later stay undrawn until
        // the next update with indexBuffer set.
        _indexCount = static_cast<int32_t>(_indexArray.size());
        fitBuffer(_indexBuffer, _indexBuffer ? _indexBuffer->numIndices() : 0, _indexCount,
                  [&]() -> platform::GpuIndexBuffer& { return gpu.createIndexBuffer(_indexCount); });
        if (_indexBuffer != nullptr) {
            _indexBuffer->uploadFromVector(_indexArray, 0, _indexCount);
        }
    }
}

void CTXMesh::load() { update(true, true); }

void CTXMesh::unload() {
    if (_indexBuffer != nullptr) {
        disposeBuffers();
    }
}

// Drops both buffers without asking for an index buffer first, so a vertex buffer from the old
// context cannot linger alone.
void CTXMesh::recover() { disposeBuffers(); }

void CTXMesh::disposeBuffers() {
    freeGpuObject(_indexBuffer);
    freeGpuObject(_vertexBuffer);
}

bool CTXMesh::isUsing(const CTXShaderProgram* shader, Attribute attribute) {
    // Position is bound whatever the shader; without a current shader it is the one attribute in
    // use.
    if (attribute == POSITION) {
        return true;
    }
    if (shader == nullptr) {
        return false;
    }
    switch (attribute) {
    case NORMAL: return shader->isUsingNormal();
    case RGBA: return shader->isUsingRGBA();
    case UV: return shader->isUsingUV();
    case PARAM1: return shader->isUsingParam1();
    default: return false;
    }
}

template <typename Visit>
void CTXMesh::forEachAttributeInUse(Visit visit) const {
    // The shader is looked up at call time, so it must be current before bind. clearBinds has to
    // run before another shader becomes current, or it would visit a different set of slots than
    // bind filled.
    const CTXShaderProgram* shader = ctx().getCurrentShader();
    for (int attribute = POSITION; attribute < ATTRIBUTE_COUNT; ++attribute) {
        const Layout& layout = _layout[attribute];
        if (layout.ref && isUsing(shader, static_cast<Attribute>(attribute))) {
            visit(layout);
        }
    }
}

void CTXMesh::bind() {
    // The index buffer stands for the loaded state; a mesh without triangles has none and goes
    // through load at each bind.
    if (_indexBuffer == nullptr) {
        load();
    }
    // Still null after loading when the mesh has no vertices, so there is nothing to bind.
    if (_vertexBuffer == nullptr) {
        return;
    }
    platform::Gpu& gpu = requireGpuContext();
    forEachAttributeInUse([&](const Layout& layout) {
        // The cast relies on VertexFormat's values being float counts, so 3 floats select the
        // format with value 3.
        gpu.setVertexBufferAt(layout.ref->registerNumber, _vertexBuffer, layout.offset,
                              static_cast<VertexFormat>(layout.floats));
    });
}

void CTXMesh::clearBinds() {
    if (_indexBuffer == nullptr) {
        return;
    }
    platform::Gpu& gpu = requireGpuContext();
    forEachAttributeInUse(
        [&](const Layout& layout) { gpu.setVertexBufferAt(layout.ref->registerNumber, nullptr); });
}

void CTXMesh::draw(int32_t firstIndex, int32_t numTris) {
    // Buffers are not created here: without an earlier bind or update the call draws nothing.
    if (_indexBuffer == nullptr) {
        return;
    }
    if (numTris < 0) {
        // A negative numTris asks for the whole mesh as last uploaded: 36 indices make 12
        // triangles.
        numTris = _indexCount / 3;
    } else if (numTris >= _indexCount) {
        throw ResourceError("numTris must be smaller than indexCount");
    }
    requireGpuContext().drawTriangles(*_indexBuffer, firstIndex, numTris);
}

void CTXMesh::reset() {
    // The GPU buffers are kept for the next update to reuse if they are large enough. The box is
    // not cleared here, but the next push restarts it because the vertex array is empty.
    _vertexCount = 0;
    _indexCount = 0;
    _vertexData.clear();
    _indexArray.clear();
}

void CTXMesh::readCorner(uint32_t vertex, V3& position, V3* uv) const {
    const std::size_t start = static_cast<std::size_t>(vertex) * static_cast<std::size_t>(_vertexSize);
    // Indices are stored unchecked, so this is where a triangle naming an absent vertex is caught
    // before the array is read.
    if (start + static_cast<std::size_t>(_vertexSize) > _vertexData.size()) {
        throw ResourceError("Triangle refers to vertex " + std::to_string(vertex) + ", which does not exist");
    }
    position.setFromVector(_vertexData, start);
    if (uv != nullptr) {
        // Sets x and y alone; z keeps its old value, which testTriangle does not read for texture
        // coordinates.
        uv->setFromVector2(_vertexData, start + static_cast<std::size_t>(_layout[UV].offset));
    }
}

V3* CTXMesh::pickNearest(const Ray& ray, V3& out, const M44* transform, V3* outuv) {
    const Ray* testRay = &ray;
    if (transform != nullptr) {
        // Moving the one ray into mesh space by the inverse matrix is cheaper than transforming
        // all vertices. It works on copies, so the caller's ray and matrix stay unchanged.
        _pickMatrix.copy(*transform).inv();
        _pickRay.setRay(ray).mul(_pickMatrix);
        testRay = &_pickRay;
    }
    // The box may be too large but must not be too small, since a miss here ends the search
    // without looking at any triangle.
    if (_indexArray.size() > PICK_BOX_TEST_INDICES && !aabox.intersects(*testRay)) {
        return nullptr;
    }
    const bool lookUpUV = outuv != nullptr && has(UV);
    auto& [a, b, c] = _pickPositions;
    auto& [auv, buv, cuv] = _pickUVs;
    double best = -1;
    // The bound leaves out an incomplete triple at the end of the index list.
    for (std::size_t i = 0; i + 2 < _indexArray.size(); i += 3) {
        readCorner(_indexArray[i], a, lookUpUV ? &auv : nullptr);
        readCorner(_indexArray[i + 1], b, lookUpUV ? &buv : nullptr);
        readCorner(_indexArray[i + 2], c, lookUpUV ? &cuv : nullptr);
        // The hit point overwrites corner a, which testTriangle allows by writing it last; a is
        // read afresh for the next triangle. Without a uv lookup the null target keeps stale
        // corner uvs out of play.
        if (!testRay->testTriangle(a, b, c, &a, &auv, &buv, &cuv, lookUpUV ? &_uvout : nullptr)) {
            continue;
        }
        // Squared distances suffice for comparing. They are measured in mesh space, but all hits
        // lie on one line, so an affine transform does not change which is nearest.
        const double d = a.sqDist(testRay->origin);
        // A squared distance is not negative, so −1 means no hit yet. On equal distances the
        // earlier triangle wins.
        if (best < 0 || d < best) {
            out.setV(a);
            if (lookUpUV) {
                outuv->setV(_uvout);
            }
            best = d;
        }
    }
    // On a miss out and outuv still hold what the caller put there.
    if (best < 0) {
        return nullptr;
    }
    if (transform != nullptr) {
        // The hit was found in mesh space and goes back to the ray's space; texture coordinates
        // need no such step.
        out.mul(*transform);
    }
    return &out;
}

CTXMesh& CTXMesh::sphericalNormals(double cx, double cy, double cz) {
    if (!has(NORMAL)) {
        return *this;
    }
    const auto size = static_cast<std::size_t>(_vertexSize);
    const auto normal = static_cast<std::size_t>(_layout[NORMAL].offset);
    V3 n;
    for (std::size_t start = 0; start + size <= _vertexData.size(); start += size) {
        // The normal runs from the centre to the vertex: centre (0, 0, 0) and vertex (0, 0, 2)
        // give (0, 0, 1).
        n.setFromVector(_vertexData, start).sub(cx, cy, cz);
        const double length = n.len();
        // A vertex exactly at the centre has no direction, and dividing by its zero length would
        // produce NaN.
        if (length > 0) {
            n.div(length);
        } else {
            n.setXYZ(0, 0, 0);
        }
        n.setToVector(_vertexData, start + normal);
    }
    return *this;
}

std::unique_ptr<CTXMesh> CTXMesh::quad(bool normals, bool rgba, bool uv, bool flipped) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    // Corners run counter-clockwise seen from +z. v is 1 at the bottom edge and 0 at the top, so v
    // grows downwards.
    mesh->pushNamedData(-1, -1, 0, 0, 0, -1, 1, 1, 1, 1, 0, 1)
        .pushNamedData(1, -1, 0, 0, 0, -1, 1, 1, 1, 1, 1, 1)
        .pushNamedData(1, 1, 0, 0, 0, -1, 1, 1, 1, 1, 1, 0)
        .pushNamedData(-1, 1, 0, 0, 0, -1, 1, 1, 1, 1, 0, 0);
    // The default winding is counter-clockwise seen from −z, in line with the normal (0, 0, −1).
    // flipped reverses the winding but leaves the normals as they are.
    if (flipped) {
        mesh->pushTriangle(0, 1, 2).pushTriangle(0, 2, 3);
    } else {
        mesh->pushTriangle(0, 2, 1).pushTriangle(0, 3, 2);
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::circle(int32_t points, bool normals, bool rgba, bool uv,
                                         bool flipped) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    for (int32_t i = 0; i < points; ++i) {
        // Angle 0 is at (0, 1) and the points run clockwise seen from +z: with 4 points the second
        // is (1, 0).
        const double t = 2 * std::numbers::pi / points * i;
        const double s = std::sin(t);
        const double c = std::cos(t);
        mesh->pushNamedData(s, c, 0, 0, 0, 1, 1, 1, 1, 1, s * 0.5 + 0.5, c * 0.5 + 0.5);
    }
    // A fan around vertex 0 gives points − 2 triangles, and none for fewer than 3 points.
    // Unflipped, they wind counter-clockwise seen from +z, like the normal.
    for (int32_t i = 2; i < points; ++i) {
        if (flipped) {
            mesh->pushTriangle(0, i - 1, i);
        } else {
            mesh->pushTriangle(0, i, i - 1);
        }
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::ring(int32_t points, double innerRad, bool normals, bool rgba,
                                       bool uv, bool flipped) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    for (int32_t i = 0; i < points; ++i) {
        const double t = 2 * std::numbers::pi / points * i;
        const double s = std::sin(t);
        const double c = std::cos(t);
        // Inner and outer points alternate: step i makes vertex 2i on the inner rim and 2i + 1 on
        // the outer. The uvs shrink with innerRad, so a texture lies flat across the ring.
        mesh->pushNamedData(s * innerRad, c * innerRad, 0, 0, 0, 1, 1, 1, 1, 1,
                            s * 0.5 * innerRad + 0.5, c * 0.5 * innerRad + 0.5);
        mesh->pushNamedData(s, c, 0, 0, 0, 1, 1, 1, 1, 1, s * 0.5 + 0.5, c * 0.5 + 0.5);
    }
    const int32_t n = 2 * points;
    // k is the outer vertex ending a segment, whose corners are k − 3, k − 2, k − 1 and k. The
    // modulo closes the ring: with 4 points n is 8, and the last k, 9, joins vertices 6 and 7 to 0
    // and 1.
    for (int32_t k = 3; k <= n + 1; k += 2) {
        if (flipped) {
            mesh->pushTriangle(k - 2, (k - 1) % n, k % n).pushTriangle(k - 2, k - 3, (k - 1) % n);
        } else {
            mesh->pushTriangle(k % n, (k - 1) % n, k - 2).pushTriangle((k - 1) % n, k - 3, k - 2);
        }
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::sphere(int32_t divh, int32_t divv, bool normals, bool rgba,
                                         bool uv) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    for (int32_t i = 0; i <= divh; ++i) {
        for (int32_t j = 0; j < divv; ++j) {
            const double u = static_cast<double>(i) / divh;
            // Dividing by divv − 1 makes the last column repeat the first one's positions with v =
            // 1, so the texture has a seam to end on. divv must be at least 2 and divh at least 1,
            // or 0 / 0 gives NaN.
            const double v = static_cast<double>(j) / (divv - 1);
            const double a = v * 2 * std::numbers::pi;
            const double b = u * std::numbers::pi;
            const double sx = std::sin(a) * std::sin(b);
            const double sy = -std::cos(b);
            const double sz = std::cos(a) * std::sin(b);
            // The radius is 2 while the normal keeps length 1. Rows climb from y = −2 at i = 0 to
            // y = 2 at i = divh.
            mesh->pushNamedData(2 * sx, 2 * sy, 2 * sz, sx, sy, sz, 1, 1, 1, 1, u, v);
            // Joins this row to the one before it, so row 0 and the last column start no quad.
            // here + 1 is not pushed yet at this point, which works because pushTriangle does not
            // check it. divh 4 and divv 5 give 25 vertices and 32 triangles.
            if (i >= 1 && j <= divv - 2) {
                const int32_t here = i * divv + j;
                const int32_t below = (i - 1) * divv + j;
                mesh->pushTriangle(here, here + 1, below).pushTriangle(here + 1, below + 1, below);
            }
        }
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::cube(bool normals, bool rgba, bool uv) {
    struct Face {
        std::array<double, 3> normal;
        std::array<std::array<double, 5>, 4> corners; // x, y, z, u, v
        std::array<int32_t, 6> triangles;
    };
    // The triangle entries are vertex numbers of the whole cube, four to a face: the third face
    // uses 8 to 11. Moving a face therefore means renumbering its triangles and
    // TRANSPARENT_VERTICES.
    static constexpr std::array<Face, 6> FACES = {{
        {{0, -1, 0}, {{{-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, -1, 1, 1, 1}, {-1, -1, 1, 0, 1}}}, {0, 2, 1, 0, 3, 2}},
        {{0, 1, 0}, {{{-1, 1, -1, 0, 0}, {1, 1, -1, 0, 1}, {1, 1, 1, 1, 1}, {-1, 1, 1, 1, 0}}}, {5, 6, 4, 6, 7, 4}},
        {{0, 0, -1}, {{{-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, 1, -1, 1, 1}, {-1, 1, -1, 0, 1}}}, {9, 10, 8, 10, 11, 8}},
        {{0, 0, 1}, {{{-1, -1, 1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}, {-1, 1, 1, 0, 1}}}, {12, 14, 13, 12, 15, 14}},
        {{-1, 0, 0}, {{{-1, -1, -1, 0, 0}, {-1, -1, 1, 1, 0}, {-1, 1, 1, 1, 1}, {-1, 1, -1, 0, 1}}}, {16, 18, 17, 16, 19, 18}},
        {{1, 0, 0}, {{{1, -1, -1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 1, -1, 0, 1}}}, {20, 21, 22, 20, 22, 23}},
    }};
    // The x = −1 edge of the face y = 1 is transparent.
    static constexpr std::array<int32_t, 2> TRANSPARENT_VERTICES = {4, 7};
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    int32_t vertex = 0;
    for (const Face& face : FACES) {
        for (const auto& [x, y, z, u, v] : face.corners) {
            // vertex counts on across the faces, one step per corner, to match those whole-cube
            // numbers.
            const bool transparent = std::find(TRANSPARENT_VERTICES.begin(), TRANSPARENT_VERTICES.end(), vertex++) != TRANSPARENT_VERTICES.end();
            mesh->pushNamedData(x, y, z, face.normal[0], face.normal[1], face.normal[2], 1, 1, 1,
                                transparent ? 0 : 1, u, v);
        }
    }
    for (const Face& face : FACES) {
        const auto& t = face.triangles;
        mesh->pushTriangle(t[0], t[1], t[2]).pushTriangle(t[3], t[4], t[5]);
    }
    return mesh;
}

namespace {

// The numbers of array `key`, which must hold at least `count` of them.
const nlohmann::json& numberArray(const nlohmann::json& meshData, const char* key, std::size_t count) {
    const auto found = meshData.find(key);
    if (found == meshData.end() || !found->is_array()) {
        throw ResourceError(std::string("Mesh JSON has no \"") + key + "\" array");
    }
    // A longer array is accepted; entries past count are neither checked nor used.
    if (found->size() < count) {
        throw ResourceError(std::string("Mesh JSON \"") + key + "\" holds " + std::to_string(found->size()) +
                            " values, needs " + std::to_string(count));
    }
    // Checking the types up front lets fromJson convert entries later without a JSON type error,
    // and names the bad entry.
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
    // A number written as 3.0 is a floating-point value to the JSON library and is refused, as is
    // a negative one.
    if (found == meshData.end() || !found->is_number_integer() || found->get<int64_t>() < 0) {
        throw ResourceError(std::string("Mesh JSON needs \"") + key + "\" as a count");
    }
    return found->get<int64_t>();
}

} // namespace

std::unique_ptr<CTXMesh> CTXMesh::fromJson(const nlohmann::json& meshData, bool normals, bool rgba,
                                           bool uv, double scale) {
    if (!meshData.is_object()) {
        throw ResourceError("Mesh JSON must be an object");
    }
    const int64_t pointCount = countField(meshData, "pointcount");
    // Checked before the count is multiplied, so the array sizes below cannot overflow.
    if (pointCount > platform::GpuLimits::MAX_VERTICES) {
        throw ResourceError("Mesh JSON \"pointcount\" exceeds " + std::to_string(platform::GpuLimits::MAX_VERTICES));
    }
    const auto points = static_cast<std::size_t>(pointCount);
    const auto& xyz = numberArray(meshData, "points", points * 3);
    // Normals and uvs must be present even when the mesh is built without those attributes.
    const auto& normalValues = numberArray(meshData, "normals", points * 3);
    const auto& uvs = numberArray(meshData, "uvs", points * 2);
    const auto rgbaKey = meshData.find("rgba");
    // A null rgba counts as absent; the vertices then become opaque white.
    const bool hasRgba = rgbaKey != meshData.end() && !rgbaKey->is_null();
    const nlohmann::json* colours = hasRgba ? &numberArray(meshData, "rgba", points * 4) : nullptr;
    const int64_t indexCount = countField(meshData, "indexcnt");
    const auto indexKey = meshData.find("indexarray");
    // Presence and type are tested before size, so a missing key is not dereferenced. An indexcnt
    // of 7 is refused, as it would leave a partial triangle.
    if (indexCount % 3 != 0 || indexKey == meshData.end() || !indexKey->is_array() ||
        indexKey->size() < static_cast<std::size_t>(indexCount)) {
        throw ResourceError("Mesh JSON needs an \"indexarray\" of \"indexcnt\" entries, a multiple of 3");
    }

    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    if (const auto nameKey = meshData.find("name"); nameKey != meshData.end() && nameKey->is_string()) {
        mesh->name = nameKey->get<std::string>();
    }
    const auto value = [](const nlohmann::json& array, std::size_t i) { return array[i].get<double>(); };
    for (std::size_t i = 0; i < points; ++i) {
        const auto colour = [&](std::size_t c) { return colours ? value(*colours, 4 * i + c) : 1.0; };
        // scale applies to positions alone; normals and uvs go in as given.
        mesh->pushNamedData(value(xyz, 3 * i) * scale, value(xyz, 3 * i + 1) * scale, value(xyz, 3 * i + 2) * scale,
                            value(normalValues, 3 * i), value(normalValues, 3 * i + 1), value(normalValues, 3 * i + 2),
                            colour(0), colour(1), colour(2), colour(3), value(uvs, 2 * i), value(uvs, 2 * i + 1));
    }
    const auto index = [&](std::size_t p) {
        const auto& entry = (*indexKey)[p];
        // An entry that is no integer is mapped to pointCount, one past the last vertex, so the
        // range check below rejects it too.
        const int64_t resolved = entry.is_number_integer() ? entry.get<int64_t>() : pointCount;
        const int64_t vertex = resolved < 0 ? pointCount + resolved : resolved;
        if (vertex < 0 || vertex >= pointCount) {
            throw ResourceError("Mesh JSON index " + std::to_string(p) + " names no vertex");
        }
        // Returns the entry still unresolved: of 8 points, −1 is checked as vertex 7 and
        // pushTriangle resolves it the same way. That agrees because all points have been pushed
        // by now.
        return static_cast<int32_t>(resolved);
    };
    for (std::size_t p = 0; p < static_cast<std::size_t>(indexCount); p += 3) {
        // Swaps the second and third corner, which reverses the winding: 0, 1, 2 in the data
        // becomes 0, 2, 1.
        mesh->pushTriangle(index(p), index(p + 2), index(p + 1));
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::fromJsonText(std::string_view text, bool normals, bool rgba, bool uv,
                                               double scale) {
    // With exceptions turned off, the parser reports bad text as a discarded value, so callers see
    // a ResourceError instead of the library's own exception.
    const auto meshData = nlohmann::json::parse(text, nullptr, false);
    if (meshData.is_discarded()) {
        throw ResourceError("Mesh JSON does not parse");
    }
    return fromJson(meshData, normals, rgba, uv, scale);
}
