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

bool holds(std::span<const uint32_t> triangle, uint32_t vertex) {
    return std::find(triangle.begin(), triangle.end(), vertex) != triangle.end();
}

bool isRotationOf(std::span<const uint32_t> triangle, std::array<uint32_t, 3> other) {
    for (int turn = 0; turn < 3; ++turn) {
        if (std::equal(triangle.begin(), triangle.end(), other.begin())) return true;
        std::rotate(other.begin(), other.begin() + 1, other.end());
    }
    return false;
}

// The corners a, b, c, d of two triangles a b c and a c d: a and c on the shared edge, b in the
// first only, d in the second only.
Quad quadOf(std::span<const uint32_t> first, std::span<const uint32_t> second) {
    for (std::size_t i = 0; i < 3; ++i) {
        const uint32_t b = first[(i + 1) % 3];
        if (holds(second, b)) {
            continue;
        }
        const uint32_t a = first[i];
        const uint32_t c = first[(i + 2) % 3];
        for (const uint32_t d : second) {
            if (d != a && d != c && holds(second, a) && holds(second, c)) {
                const bool turned = isRotationOf(second, {a, d, c});
                return turned ? Quad{c, b, a, d} : Quad{a, b, c, d};
            }
        }
    }
    throw ResourceError("The batch draws meshes of quads: two triangles that share no edge");
}

// One row of m times (x, y, 0, 1) in single precision, as a vertex program computes it, so that
// edges fall on the same pixels as when the GPU transformed the vertices.
float row(double m0, double m1, double m3, float x, float y) {
    const float xTerm = static_cast<float>(m0) * x;
    const float yTerm = static_cast<float>(m1) * y;
    return xTerm + (yTerm + static_cast<float>(m3));
}

} // namespace

void CTXBatch::setMaterial(CTXShaderProgram& program, platform::GpuTexture* texture) {
    if (&program == _program && texture == _texture) {
        return;
    }
    flush();
    _program = &program;
    _texture = texture;
}

void CTXBatch::vertex(const M44& m, double x, double y, double u, double v, const Rgba& color,
                      const Rgba& offset) {
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    float* out = nextVertex();
    out[0] = row(m.M00, m.M01, m.M03, fx, fy);
    out[1] = row(m.M10, m.M11, m.M13, fx, fy);
    out[2] = row(m.M20, m.M21, m.M23, fx, fy);
    out[3] = row(m.M30, m.M31, m.M33, fx, fy);
    const double values[] = {color.r, color.g, color.b, color.a, u, v, offset.r, offset.g, offset.b, offset.a};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        out[4 + i] = static_cast<float>(values[i]);
    }
}

float* CTXBatch::nextVertex() {
    if (_vertexCount % 4 == 0) {
        makeRoomForQuad();
    }
    const auto needed = static_cast<std::size_t>(_vertexCount + 1) * FLOATS_PER_VERTEX;
    if (needed > _vertices.size()) {
        _vertices.resize(std::max(needed, 2 * _vertices.size()));
    }
    return _vertices.data() + static_cast<std::size_t>(_vertexCount++) * FLOATS_PER_VERTEX;
}

// Past the reach of 16-bit indices the frame starts again at the buffer's beginning.
void CTXBatch::makeRoomForQuad() {
    if (_vertexCount + 4 <= MAX_VERTICES) {
        return;
    }
    flush();
    _vertexCount = 0;
    _flushed = 0;
}

void CTXBatch::appendQuads(const CTXMesh& mesh, const M44& m, const Rgba& tint, const Rgba& offset,
                           int32_t first, int32_t count) {
    const auto data = mesh.vertexData();
    const auto indices = mesh.indexArray();
    const auto size = static_cast<std::size_t>(mesh.vertexSize());
    const int32_t rgba = mesh.normalRef() ? 6 : 3;
    const int32_t uv = rgba + (mesh.rgbaRef() ? 4 : 0);
    const int32_t end = count < 0 ? mesh.triCount() : std::min(first + count, mesh.triCount());
    const bool colored = mesh.rgbaRef() != nullptr;
    const bool textured = mesh.uvRef() != nullptr;
    Rgba color = tint;
    Rgba scaledOffset = offset;
    for (int32_t triangle = first; triangle + 2 <= end; triangle += 2) {
        const auto at = static_cast<std::size_t>(triangle) * 3;
        for (const uint32_t corner : quadOf(indices.subspan(at, 3), indices.subspan(at + 3, 3))) {
            if ((corner + 1) * size > data.size()) {
                throw ResourceError("A triangle of the batch names vertex " + std::to_string(corner) +
                                    ", which does not exist");
            }
            const double* p = data.data() + corner * size;
            if (colored) {
                const double alpha = p[rgba + 3];
                color = {tint.r * p[rgba], tint.g * p[rgba + 1], tint.b * p[rgba + 2], tint.a * alpha};
                scaledOffset = {offset.r * alpha, offset.g * alpha, offset.b * alpha, offset.a * alpha};
            }
            vertex(m, p[0], p[1], textured ? p[uv] : 0, textured ? p[uv + 1] : 0, color, scaledOffset);
        }
    }
}

void CTXBatch::flush() {
    const int32_t end = _vertexCount - _vertexCount % 4;
    if (end <= _flushed || _program == nullptr) {
        return;
    }
    const int32_t start = _flushed;
    // Taken before the program's bind, which flushes the batch again.
    _flushed = end;
    platform::Gpu* gpu = CTX::gpuContext();
    if (gpu == nullptr || gpu->disposed()) {
        return;
    }
    fitBuffers(end);
    _program->bind();
    gpu->setTextureAt(0, _texture);
    _vertexBuffer->uploadFromVector(vertices().subspan(static_cast<std::size_t>(start) * FLOATS_PER_VERTEX), start,
                                    end - start);
    bindVertexSlots();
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
    capacity = std::min(capacity, MAX_VERTICES);
    platform::Gpu& gpu = *CTX::gpuContext();
    if (_vertexBuffer != nullptr) {
        _vertexBuffer->dispose();
        _indexBuffer->dispose();
    }
    _vertexBuffer = &gpu.createVertexBuffer(capacity, FLOATS_PER_VERTEX);
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(capacity) / 4 * 6);
    for (uint32_t quad = 0; quad < static_cast<uint32_t>(capacity); quad += 4) {
        indices.insert(indices.end(), {quad, quad + 1, quad + 2, quad, quad + 2, quad + 3});
    }
    _indexBuffer = &gpu.createIndexBuffer(static_cast<int32_t>(indices.size()));
    _indexBuffer->uploadFromVector(indices, 0, static_cast<int32_t>(indices.size()));
}

void CTXBatch::endFrame() {
    flush();
    _vertexCount = 0;
    _flushed = 0;
}

void CTXBatch::forgetProgram(const CTXShaderProgram& program) {
    if (_program == &program) {
        flush();
        _program = nullptr;
    }
}

void CTXBatch::forgetGpuObjects() {
    _vertexBuffer = nullptr;
    _indexBuffer = nullptr;
    _program = nullptr;
    _texture = nullptr;
    _vertexCount = 0;
    _flushed = 0;
}
