/*
 * Gathers quads, transformed on the CPU, in one vertex array and draws runs that share a program
 * and a texture with one call. rectangle and the appendQuads methods write through nextQuad behind
 * _vertexCount; flush uploads and draws what lies between _flushed and _vertexCount. setMaterial
 * has to name the program before quads can be drawn, and it flushes when the material changes, as
 * CTX does before changing GPU state. Vertices already drawn keep their place until endFrame or a
 * restart in nextQuad sets both counters back to zero.
 */
#include "orvik/CTXBatch.h"

#include <algorithm>
#include <array>
#include <string>

#include "orvik/BatchShader.h"
#include "orvik/CTX.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/ResourceError.h"
#include "platform/gpu/Gpu.h"

namespace {

using Quad = std::array<uint32_t, 4>;

// The corners a, b, c, d of two triangles drawn as a b c and a c d: a and c on the shared edge,
// b in the first only, d in the second only; a is chosen so that the second keeps its winding
// when the first allows both.
Quad quadOf(const uint32_t* first, const uint32_t* second) {
    // For 0 1 2 and 0 2 3 the corner missing from the second is b = 1, so a = 0, c = 2, and d = 3
    // gives 0 1 2 3. For 0 1 2 and 0 3 2 the windings disagree: 3 follows a instead of c, and the
    // result 2 1 0 3 keeps the second triangle's winding and reverses the first's. Identical
    // triangles have no such b and end in the exception.
    const auto inSecond = [second](uint32_t v) { return v == second[0] || v == second[1] || v == second[2]; };
    for (int i = 0; i < 3; ++i) {
        const uint32_t a = first[i];
        const uint32_t b = first[(i + 1) % 3];
        const uint32_t c = first[(i + 2) % 3];
        if (inSecond(b) || !inSecond(a) || !inSecond(c)) {
            continue;
        }
        int at = 0;
        while (second[at] != a) {
            ++at;
        }
        const uint32_t afterA = second[(at + 1) % 3];
        const bool turned = afterA != c;
        const uint32_t d = turned ? afterA : second[(at + 2) % 3];
        return turned ? Quad{c, b, a, d} : Quad{a, b, c, d};
    }
    throw ResourceError("The batch draws meshes of quads: two triangles that share no edge");
}

// The rows of m for (x, y, 0, 1) in single precision, applied as a vertex program does, so that
// edges fall on the same pixels as when the GPU transformed the vertices.
struct Transform {
    explicit Transform(const M44& m)
        : rows{{{float(m.M00), float(m.M01), float(m.M03)},
                {float(m.M10), float(m.M11), float(m.M13)},
                {float(m.M20), float(m.M21), float(m.M23)},
                {float(m.M30), float(m.M31), float(m.M33)}}} {}

    void write(float* out, float x, float y) const {
        for (const auto& [mx, my, translation] : rows) {
            // The grouping matters: float addition is not associative, so adding the translation
            // elsewhere could change the last bits and move an edge to other pixels.
            const float xTerm = mx * x;
            *out++ = xTerm + (my * y + translation);
        }
    }

    std::array<std::array<float, 3>, 4> rows;
};

// Colour and offset of a vertex, as the batch stores them.
struct Paint {
    Paint(const CTXBatch::Rgba& color, const CTXBatch::Rgba& offset)
        : values{float(color.r), float(color.g), float(color.b), float(color.a)}, offsets{float(offset.r),
                                                                                          float(offset.g),
                                                                                          float(offset.b),
                                                                                          float(offset.a)} {}

    std::array<float, 4> values;
    std::array<float, 4> offsets;
};

// Position, colour, texture coordinates, offset.
void writeVertex(float* out, const Transform& transform, float x, float y, float u, float v,
                 const Paint& paint) {
    // One vertex takes 14 floats, with parts starting at 0, 4, 8 and 10. bindVertexSlots names the
    // same starts, so the two must change together.
    transform.write(out, x, y);
    std::copy(paint.values.begin(), paint.values.end(), out + 4);
    out[8] = u;
    out[9] = v;
    std::copy(paint.offsets.begin(), paint.offsets.end(), out + 10);
}

} // namespace

// Program and texture are compared by address and not owned. Waiting quads are drawn with the old
// pair before the new one is stored.
void CTXBatch::setMaterial(CTXShaderProgram& program, platform::GpuTexture* texture) {
    if (&program == _program && texture == _texture) {
        return;
    }
    flush();
    _program = &program;
    _texture = texture;
}

void CTXBatch::rectangle(const M44& m, double width, double height, double u1, double v1, double u2,
                         double v2, const Rgba& color, const Rgba& offset) {
    const Transform transform(m);
    const Paint paint(color, offset);
    const auto w = float(width);
    const auto h = float(height);
    // The pointer holds until the next call of nextQuad, which may move the array.
    float* quad = nextQuad();
    // The corners go round as (0, 0), (w, 0), (w, h), (0, h), the order the index pattern 0 1 2, 0
    // 2 3 expects. v runs against y: the edge at y = 0 gets v2, the one at y = h gets v1.
    writeVertex(quad, transform, 0, 0, float(u1), float(v2), paint);
    writeVertex(quad + FLOATS_PER_VERTEX, transform, w, 0, float(u2), float(v2), paint);
    writeVertex(quad + 2 * FLOATS_PER_VERTEX, transform, w, h, float(u2), float(v1), paint);
    writeVertex(quad + 3 * FLOATS_PER_VERTEX, transform, 0, h, float(u1), float(v1), paint);
}

// Room grows by doubling, so that a frame like the last needs none.
void CTXBatch::fitVertices(int32_t vertices) {
    // The size of _vertices is the room, while _vertexCount tells how much is in use. With room
    // for 100 vertices, a need of 104 makes it 200; it is not reduced here again.
    const auto needed = static_cast<std::size_t>(vertices) * FLOATS_PER_VERTEX;
    if (needed > _vertices.size()) {
        _vertices.resize(std::max(needed, 2 * _vertices.size()));
    }
}

// Past the reach of 16-bit indices the frame starts again at the buffer's beginning.
float* CTXBatch::nextQuad() {
    // The waiting quads must be drawn before the counters go back, since new ones overwrite them.
    // _restarts tells callers that remembered a start position that it no longer marks their
    // vertices.
    if (_vertexCount + 4 > MAX_VERTICES) {
        flush();
        _vertexCount = 0;
        _flushed = 0;
        ++_restarts;
    }
    fitVertices(_vertexCount + 4);
    float* quad = _vertices.data() + static_cast<std::size_t>(_vertexCount) * FLOATS_PER_VERTEX;
    _vertexCount += 4;
    return quad;
}

void CTXBatch::appendQuads(const CTXMesh& mesh, const M44& m, const Rgba& tint, const Rgba& offset,
                           int32_t first, int32_t count) {
    const auto data = mesh.vertexData();
    const auto indices = mesh.indexArray();
    const auto size = static_cast<std::size_t>(mesh.vertexSize());
    // A mesh vertex holds 3 position values, then 3 for a normal, 4 for a colour and the texture
    // coordinates, where present. With normal and colour, rgba is 6 and uv is 10; with neither, uv
    // is 3.
    const std::size_t rgba = mesh.normalRef() ? 6 : 3;
    const std::size_t uv = rgba + (mesh.rgbaRef() ? 4 : 0);
    // A negative count means up to the mesh's last triangle; a larger count than the mesh has is
    // cut there.
    const int32_t end = count < 0 ? mesh.triCount() : std::min(first + count, mesh.triCount());
    const bool colored = mesh.rgbaRef() != nullptr;
    const bool textured = mesh.uvRef() != nullptr;
    const Transform transform(m);
    const Paint uniform(tint, offset);
    // Two successive triangles make one quad, so the mesh must list them in pairs. A single one
    // left at the end is not drawn: with end = 5 the pairs start at 0 and 2.
    for (int32_t triangle = first; triangle + 2 <= end; triangle += 2) {
        const auto at = static_cast<std::size_t>(triangle) * 3;
        const Quad corners = quadOf(indices.data() + at, indices.data() + at + 3);
        // Checked before any is written, so that a refused mesh leaves no part of a quad behind.
        const uint32_t last = *std::max_element(corners.begin(), corners.end());
        // With 4 vertices of 9 values the data holds 36: index 3 needs 36 and passes, index 4
        // needs 45 and is refused. Quads of the same call before the refused one remain in the
        // batch.
        if ((last + 1) * size > data.size()) {
            throw ResourceError("A triangle of the batch names vertex " + std::to_string(last) +
                                ", which does not exist");
        }
        float* out = nextQuad();
        for (const uint32_t corner : corners) {
            const double* p = data.data() + corner * size;
            const float u = textured ? float(p[uv]) : 0;
            const float v = textured ? float(p[uv + 1]) : 0;
            if (colored) {
                // The offset is scaled by the vertex alpha because the program adds it apart from
                // the colour; otherwise it would still show where a vertex fades out. With tint.a
                // = 0.5, alpha = 0.5 and offset.r = 0.2, the vertex gets alpha 0.25 and an offset
                // red of 0.1.
                const double alpha = p[rgba + 3];
                const Paint paint(
                    {tint.r * p[rgba], tint.g * p[rgba + 1], tint.b * p[rgba + 2], tint.a * alpha},
                    {offset.r * alpha, offset.g * alpha, offset.b * alpha, offset.a * alpha});
                writeVertex(out, transform, float(p[0]), float(p[1]), u, v, paint);
            } else {
                writeVertex(out, transform, float(p[0]), float(p[1]), u, v, uniform);
            }
            out += FLOATS_PER_VERTEX;
        }
    }
}

// Adds the mesh and its mirror image across x = 0 of the transformed positions, usually by copying
// the finished vertices instead of transforming twice. The mirrored quads wind the other way
// round, which matters when culling is set.
void CTXBatch::appendQuadsAndMirror(const CTXMesh& mesh, const M44& m, const Rgba& tint, const Rgba& offset,
                                    int32_t first, int32_t count) {
    const int32_t start = _vertexCount;
    const int64_t restarts = _restarts;
    appendQuads(mesh, m, tint, offset, first, count);
    const int32_t added = _vertexCount - start;
    // After a restart, start no longer marks the first vertex of the mesh, and a copy that does
    // not fit would need a restart midway. Both cases transform again with the first row negated,
    // which gives the same negated x.
    if (_restarts != restarts || _vertexCount + added > MAX_VERTICES) {
        M44 mirrored(m);
        mirrored.M00 = -m.M00;
        mirrored.M01 = -m.M01;
        mirrored.M02 = -m.M02;
        mirrored.M03 = -m.M03;
        appendQuads(mesh, mirrored, tint, offset, first, count);
        return;
    }
    const auto from = static_cast<std::size_t>(start) * FLOATS_PER_VERTEX;
    const auto floats = static_cast<std::size_t>(added) * FLOATS_PER_VERTEX;
    // Makes room before the iterators are taken, since growing may move the array. With start = 8
    // and added = 12, vertices 8 to 19 are copied to 20 to 31, so the ranges do not overlap.
    fitVertices(_vertexCount + added);
    std::copy_n(_vertices.begin() + static_cast<std::ptrdiff_t>(from), floats,
                _vertices.begin() + static_cast<std::ptrdiff_t>(from + floats));
    // Steps from vertex to vertex; x is the first float of each, and the rest stays as copied.
    for (std::size_t x = from + floats; x < from + 2 * floats; x += FLOATS_PER_VERTEX) {
        _vertices[x] = -_vertices[x];
    }
    _vertexCount += added;
}

// The first call with certain values transforms and remembers just the values, the second equal
// call transforms again and keeps the vertices, and from the third on they are copied. Input that
// changes each time thus never pays for the storage. The mesh itself is not compared, so layout
// must change whenever its contents do, and it must not be -1, which marks a forgotten copy.
void CTXBatch::appendQuads(Copy& copy, int64_t layout, const CTXMesh& mesh, const M44& m, const Rgba& tint,
                           const Rgba& offset) {
    const bool same =
        copy.layout == layout && copy.matrix.equals(m) && copy.tint == tint && copy.offset == offset;
    constexpr std::size_t QUAD_FLOATS = 4 * FLOATS_PER_VERTEX;
    if (same && copy.kept) {
        // Quad by quad through nextQuad, so that a restart may fall between any two of them.
        for (std::size_t at = 0; at + QUAD_FLOATS <= copy.vertices.size(); at += QUAD_FLOATS) {
            std::copy_n(copy.vertices.data() + at, QUAD_FLOATS, nextQuad());
        }
        return;
    }
    // Forgotten first, in case the mesh is refused.
    copy.layout = -1;
    copy.kept = false;
    const int32_t start = _vertexCount;
    const int64_t restarts = _restarts;
    appendQuads(mesh, m, tint, offset);
    copy.matrix = m;
    copy.tint = tint;
    copy.offset = offset;
    copy.layout = layout;
    // After a restart, start does not point to the mesh's first vertex, so nothing is kept; the
    // next equal call tries again.
    if (same && _restarts == restarts) {
        const auto added = vertices().subspan(static_cast<std::size_t>(start) * FLOATS_PER_VERTEX);
        copy.vertices.assign(added.begin(), added.end());
        copy.kept = true;
    }
}

void CTXBatch::flush() {
    const int32_t end = _vertexCount - _vertexCount % 4;
    // Without a program _flushed stays where it is, so the quads go on waiting. The same test ends
    // the nested flush that the bind causes.
    if (end <= _flushed || _program == nullptr) {
        return;
    }
    const int32_t start = _flushed;
    // Taken before the program's bind, which flushes the batch again.
    _flushed = end;
    platform::Gpu* gpu = CTX::gpuContext();
    // The quads already count as drawn here, so without a usable GPU they are dropped and do not
    // turn up in a later draw.
    if (gpu == nullptr || gpu->disposed()) {
        return;
    }
    // Sized for all vertices up to end, as their positions in the array and in the buffer agree. A
    // replaced buffer lacks the earlier ones, but those have been drawn.
    fitBuffers(end);
    _program->bind();
    gpu->setTextureAt(0, _texture);
    _vertexBuffer->uploadFromVector(vertices().subspan(static_cast<std::size_t>(start) * FLOATS_PER_VERTEX),
                                    start, end - start);
    // Bound again for each draw, because clearAllBinds, for one, may have emptied the slots since
    // the last.
    bindVertexSlots();
    // Four vertices stand for six indices and two triangles: start = 8 and end = 20 begin at index
    // 12 and draw 6 triangles, which are 3 quads.
    gpu->drawTriangles(*_indexBuffer, start / 4 * 6, (end - start) / 2);
    ++_drawCount;
}

void CTXBatch::bindVertexSlots() {
    platform::Gpu& gpu = *CTX::gpuContext();
    using platform::VertexFormat;
    gpu.setVertexBufferAt(BatchShader::POSITION_SLOT, _vertexBuffer, 0, VertexFormat::Float4);
    gpu.setVertexBufferAt(BatchShader::COLOR_SLOT, _vertexBuffer, 4, VertexFormat::Float4);
    gpu.setVertexBufferAt(BatchShader::UV_SLOT, _vertexBuffer, 8, VertexFormat::Float2);
    gpu.setVertexBufferAt(BatchShader::OFFSET_SLOT, _vertexBuffer, 10, VertexFormat::Float4);
}

// Both buffers grow by doubling; the index buffer holds the quads 0, 1, 2 and 0, 2, 3 of every
// four vertices the vertex buffer holds.
void CTXBatch::fitBuffers(int32_t vertices) {
    if (_vertexBuffer != nullptr && _vertexBuffer->numVertices() >= vertices) {
        return;
    }
    int32_t capacity = _vertexBuffer != nullptr ? _vertexBuffer->numVertices() : FIRST_CAPACITY;
    while (capacity < vertices) {
        capacity *= 2;
    }
    // The cap still covers the request, since nextQuad and appendQuadsAndMirror keep the vertex
    // count within MAX_VERTICES.
    capacity = std::min(capacity, MAX_VERTICES);
    platform::Gpu& gpu = *CTX::gpuContext();
    if (_vertexBuffer != nullptr) {
        // The two buffers are made together and replaced together, so one test serves both.
        _vertexBuffer->dispose();
        _indexBuffer->dispose();
    }
    _vertexBuffer = &gpu.createVertexBuffer(capacity, FLOATS_PER_VERTEX);
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(capacity) / 4 * 6);
    for (uint32_t quad = 0; quad < static_cast<uint32_t>(capacity); quad += 4) {
        // The quad starting at vertex 4 gives 4 5 6 and 4 6 7. The pattern depends on the capacity
        // alone, so it is uploaded when the buffers are made and not for each draw.
        indices.insert(indices.end(), {quad, quad + 1, quad + 2, quad, quad + 2, quad + 3});
    }
    _indexBuffer = &gpu.createIndexBuffer(static_cast<int32_t>(indices.size()));
    _indexBuffer->uploadFromVector(indices, 0, static_cast<int32_t>(indices.size()));
}

// Has to run before the frame is presented. The array's room, the program and the texture carry
// over to the next frame.
void CTXBatch::endFrame() {
    flush();
    _vertexCount = 0;
    _flushed = 0;
}

// To be called while the program can still be bound, since its waiting quads are drawn here.
// Afterwards setMaterial must name another before anything is drawn.
void CTXBatch::forgetProgram(const CTXShaderProgram& program) {
    if (_program == &program) {
        flush();
        _program = nullptr;
    }
}

// The buffers belong to the replaced context, so their pointers are dropped without dispose.
// Waiting quads are discarded, not flushed, because their program and texture belong to that
// context too; the next flush makes new buffers.
void CTXBatch::forgetGpuObjects() {
    _vertexBuffer = nullptr;
    _indexBuffer = nullptr;
    _program = nullptr;
    _texture = nullptr;
    _vertexCount = 0;
    _flushed = 0;
}
