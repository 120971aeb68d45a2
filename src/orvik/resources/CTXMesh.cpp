/*
 * Keeps a mesh's vertices and triangle indices in CPU lists and copies them to GPU buffers on
 * demand. The push and set methods change only the lists; update sizes the buffers and uploads
 * into them. A first bind does that through load, but once an index buffer exists, later edits
 * reach the GPU only through an explicit update. After bind has attached the attributes that the
 * layout has and the current shader reads, draw issues triangles from the uploaded indices.
 */
#include "orvik/resources/CTXMesh.h"

#include <algorithm>

#include "orvik/CTX.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/resources/ResourceError.h"
#include "orvik/shader/ShaderAssembler.h"
#include "platform/gpu/Gpu.h"

using platform::VertexFormat;

namespace {

// Write mask of an attribute of 1 to 4 floats: its first components.
int32_t maskOf(int32_t floats) { return (1 << floats) - 1; }

} // namespace

CTXMesh::CTXMesh(bool normals, bool rgba, bool uv, int32_t param1size) {
    if (param1size < 0 || param1size > 4) {
        throw ResourceError("Extra parameter must have 0 to 4 floats, has " + std::to_string(param1size));
    }
    // Float counts in Attribute order, 0 for an absent attribute. With normals and uv only this is
    // {3, 3, 0, 2, 0}: offsets 0, 3 and 6, slots 0, 1 and 2, and a vertex size of 8.
    const std::array<int32_t, ATTRIBUTE_COUNT> floats = {3, normals ? 3 : 0, rgba ? 4 : 0, uv ? 2 : 0,
                                                         param1size};
    int32_t offset = 0;
    int32_t slot = 0;
    for (int attribute = POSITION; attribute < ATTRIBUTE_COUNT; ++attribute) {
        // An absent attribute takes neither a slot nor an offset, and its ref stays empty, which
        // is how the other methods recognise it.
        if (floats[attribute] == 0) {
            continue;
        }
        _layout[attribute] = {
            ShaderRegisterReference(ShaderAssembler::REG_ATTRIBUTE, slot++, maskOf(floats[attribute])),
            offset, floats[attribute]};
        offset += floats[attribute];
    }
    _vertexSize = offset;
}

CTXMesh::~CTXMesh() { disposeBuffers(); }

void CTXMesh::dispose() {
    CTXManaged::dispose();
    disposeBuffers();
}

const ShaderRegisterReference* CTXMesh::refOf(Attribute attribute) const {
    const auto& ref = _layout[attribute].ref;
    return ref ? &*ref : nullptr;
}

void CTXMesh::growBox(double x, double y, double z) {
    // An empty list marks the first vertex, so the push methods must call this before they resize
    // the list. It also makes the box start afresh with the first push after reset.
    if (_vertexData.empty()) {
        aabox.init(x, y, z);
    } else {
        aabox.extend(x, y, z);
    }
}

std::size_t CTXMesh::vertexStart(int32_t idx) const {
    // On an empty mesh lastVertexId() is -1, so every index is refused.
    if (idx < 0 || idx > lastVertexId()) {
        throw ResourceError("Vertex " + std::to_string(idx) + " does not exist");
    }
    return static_cast<std::size_t>(idx) * static_cast<std::size_t>(_vertexSize);
}

// A vertex has at most MAX_VERTEX_SIZE values; copied with that fixed trip count, as writeNamed does.
void CTXMesh::writeVertex(std::size_t start, std::span<const double> values) {
    const auto size = static_cast<std::size_t>(_vertexSize);
    double* vertex = _vertexData.data() + start;
    for (std::size_t i = 0; i < MAX_VERTEX_SIZE; ++i) {
        // Keeps the fixed loop inside this vertex. With a vertex size of 8 and 5 values given, i =
        // 0 to 4 copy, 5 to 7 write zeros and 8 to 15 do nothing.
        if (i < size) {
            vertex[i] = i < values.size() ? values[i] : 0.0;
        }
    }
}

// named holds x y z, nx ny nz, r g b a, u v. Meshes rebuilt every frame push here: the copies
// have a fixed trip count so that they stay a few moves rather than library calls.
void CTXMesh::writeNamed(std::size_t start, const std::array<double, 12>& named) {
    // Where each attribute starts in named, whatever the layout. In a mesh with position and uv
    // only, u and v are read from named[10] and named[11] and land at floats 3 and 4 of the
    // vertex.
    static constexpr std::array<std::size_t, PARAM1> NAMED_START = {0, 3, 6, 10};
    double* vertex = _vertexData.data() + start;
    for (int attribute = POSITION; attribute < PARAM1; ++attribute) {
        const Layout& layout = _layout[attribute];
        if (!layout.ref) {
            continue;
        }
        const double* from = named.data() + NAMED_START[attribute];
        for (int32_t i = 0; i < 4; ++i) {
            if (i < layout.floats) {
                vertex[layout.offset + i] = from[i];
            }
        }
    }
}

CTXMesh& CTXMesh::pushData(std::initializer_list<double> values) {
    // Gives the box the same zeros for missing coordinates that writeVertex stores.
    const auto at = [&](std::size_t i) { return i < values.size() ? values.begin()[i] : 0.0; };
    growBox(at(0), at(1), at(2));
    const std::size_t start = _vertexData.size();
    _vertexData.resize(start + static_cast<std::size_t>(_vertexSize));
    writeVertex(start, values);
    return *this;
}

// The extra parameter of a vertex pushed by name is 0.
CTXMesh& CTXMesh::pushNamedData(double x, double y, double z, double nx, double ny, double nz, double r,
                                double g, double b, double a, double u, double v) {
    growBox(x, y, z);
    const std::size_t start = _vertexData.size();
    // The zero fill is what sets the extra parameter, since writeNamed stops before PARAM1.
    _vertexData.resize(start + static_cast<std::size_t>(_vertexSize), 0.0);
    writeNamed(start, {x, y, z, nx, ny, nz, r, g, b, a, u, v});
    return *this;
}

// The extra parameter of the vertex keeps its value.
CTXMesh& CTXMesh::setNamedData(int32_t idx, double x, double y, double z, double nx, double ny, double nz,
                               double r, double g, double b, double a, double u, double v) {
    // Looked up first so that a bad index throws before the box has grown.
    const std::size_t start = vertexStart(idx);
    growBox(x, y, z);
    writeNamed(start, {x, y, z, nx, ny, nz, r, g, b, a, u, v});
    return *this;
}

CTXMesh& CTXMesh::setData(int32_t idx, std::initializer_list<double> values) {
    writeVertex(vertexStart(idx), values);
    return *this;
}

CTXMesh& CTXMesh::setData1(int32_t idx, double a) { return setData(idx, {a}); }

CTXMesh& CTXMesh::setData2(int32_t idx, double a, double b) { return setData(idx, {a, b}); }

CTXMesh& CTXMesh::setData3(int32_t idx, double a, double b, double c) { return setData(idx, {a, b, c}); }

CTXMesh& CTXMesh::setData4(int32_t idx, double a, double b, double c, double d) {
    return setData(idx, {a, b, c, d});
}

CTXMesh& CTXMesh::setData5(int32_t idx, double a, double b, double c, double d, double e) {
    return setData(idx, {a, b, c, d, e});
}

CTXMesh& CTXMesh::setData9(int32_t idx, double a, double b, double c, double d, double e, double f, double g,
                           double h, double i) {
    return setData(idx, {a, b, c, d, e, f, g, h, i});
}

CTXMesh& CTXMesh::setData10(int32_t idx, double a, double b, double c, double d, double e, double f, double g,
                            double h, double i, double j) {
    return setData(idx, {a, b, c, d, e, f, g, h, i, j});
}

CTXMesh& CTXMesh::pushTriangle(int32_t a, int32_t b, int32_t c) {
    // Negative indices are resolved against the vertex count at this moment, so later pushes do
    // not shift them. With 4 vertices, -1 is stored as 3 and -4 as 0.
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
    // Indices are stored as given; counting back from the last vertex works only in pushTriangle.
    _indexArray[start] = static_cast<uint32_t>(a);
    _indexArray[start + 1] = static_cast<uint32_t>(b);
    _indexArray[start + 2] = static_cast<uint32_t>(c);
    return *this;
}

int32_t CTXMesh::triCount() const { return static_cast<int32_t>(_indexArray.size() / 3); }

int32_t CTXMesh::lastVertexId() const {
    // The size is at least 3, as position is always in the layout, so the division is defined. An
    // empty list gives -1.
    return static_cast<int32_t>(_vertexData.size() / static_cast<std::size_t>(_vertexSize)) - 1;
}

// Replaces a buffer too small for `count` items by one of exactly that size, none for no items.
template <class Buffer, class Make>
void CTXMesh::fitBuffer(Buffer*& buffer, int32_t capacity, int32_t count, Make make) {
    // A buffer for 100 items stays when 60 are needed and is replaced by one for 150 when 150 are.
    // A count of 0 keeps an existing buffer.
    if (buffer != nullptr && capacity >= count) {
        return;
    }
    freeGpuObject(buffer);
    if (count > 0) {
        buffer = &make();
    }
}

void CTXMesh::update(bool indexBuffer, bool vertexBuffer) {
    platform::Gpu& gpu = requireGpuContext();
    if (vertexBuffer) {
        _vertexCount = lastVertexId() + 1;
        fitBuffer(_vertexBuffer, _vertexBuffer ? _vertexBuffer->numVertices() : 0, _vertexCount,
                  [&]() -> platform::GpuVertexBuffer& {
                      return gpu.createVertexBuffer(_vertexCount, _vertexSize);
                  });
        if (_vertexBuffer != nullptr) {
            _vertexBuffer->uploadFromVector(_vertexData, 0, _vertexCount);
        }
    }
    if (indexBuffer) {
        // A snapshot that draw relies on: triangles pushed after this upload are not counted until
        // the next update.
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

void CTXMesh::recover() { disposeBuffers(); }

void CTXMesh::disposeBuffers() {
    freeGpuObject(_indexBuffer);
    freeGpuObject(_vertexBuffer);
}

bool CTXMesh::isUsing(const CTXShaderProgram* shader, Attribute attribute) {
    // Position counts as read even without a current shader; the other attributes need a shader
    // that asks for them.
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
    const CTXShaderProgram* shader = ctx().getCurrentShader();
    for (int attribute = POSITION; attribute < ATTRIBUTE_COUNT; ++attribute) {
        const Layout& layout = _layout[attribute];
        if (layout.ref && isUsing(shader, static_cast<Attribute>(attribute))) {
            visit(layout);
        }
    }
}

void CTXMesh::bind() {
    // The index buffer is the sign of a loaded mesh. A mesh that has never had triangles gets
    // none, so each bind uploads its vertices again.
    if (_indexBuffer == nullptr) {
        load();
    }
    // Still null after load when there are no vertices, and then there is nothing to attach.
    if (_vertexBuffer == nullptr) {
        return;
    }
    platform::Gpu& gpu = requireGpuContext();
    forEachAttributeInUse([&](const Layout& layout) {
        // The float count, 1 to 4, is cast straight to the format, so this depends on the enum
        // values matching those counts.
        gpu.setVertexBufferAt(layout.ref->registerNumber, _vertexBuffer, layout.offset,
                              static_cast<VertexFormat>(layout.floats));
    });
}

// Releases the slots that the current shader reads, not a remembered set, so call it before
// switching away from the shader that was current in bind.
void CTXMesh::clearBinds() {
    if (_indexBuffer == nullptr) {
        return;
    }
    platform::Gpu& gpu = requireGpuContext();
    forEachAttributeInUse(
        [&](const Layout& layout) { gpu.setVertexBufferAt(layout.ref->registerNumber, nullptr); });
}

void CTXMesh::draw(int32_t firstIndex, int32_t numTris) {
    // Draw does not load by itself; without an earlier bind or update that made an index buffer it
    // does nothing.
    if (_indexBuffer == nullptr) {
        return;
    }
    if (numTris < 0) {
        numTris = _indexCount / 3;
    } else if (numTris >= _indexCount) {
        throw ResourceError("numTris must be smaller than indexCount");
    }
    requireGpuContext().drawTriangles(*_indexBuffer, firstIndex, numTris);
}

void CTXMesh::reset() {
    // Although the old buffers stay, a zero index count makes a draw with the default numTris ask
    // for no triangles.
    _vertexCount = 0;
    _indexCount = 0;
    _vertexData.clear();
    _indexArray.clear();
}
