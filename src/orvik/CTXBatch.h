#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "orvik/math/M44.h"

class CTXMesh;
class CTXShaderProgram;

namespace platform {
class GpuIndexBuffer;
class GpuTexture;
class GpuVertexBuffer;
} // namespace platform

// Quads collected into one dynamic vertex buffer and drawn through one static index buffer of
// quads. Each vertex holds its transformed position, texture coordinates, colour and offset, so
// that quads of any transform and tint share a draw; a draw is issued only when the program or
// texture of the next quads differs, or when CTX changes the blend mode, the depth test, the
// culling or the target, binds another program or texture, or presents.
//
// The vertices of a frame are written one after another, each flush uploading only its own; the
// frame's end starts again at the beginning. The GPU buffers belong to the GPU context; after a
// new context the batch makes them again at its next draw.
class CTXBatch {
public:
    struct Rgba {
        double r = 0;
        double g = 0;
        double b = 0;
        double a = 0;

        bool operator==(const Rgba&) const = default;
    };

    // A mesh's quads as last appended, and what they were made from (see appendQuads below).
    class Copy {
    private:
        friend class CTXBatch;
        std::vector<float> vertices;
        M44 matrix;
        Rgba tint;
        Rgba offset;
        int64_t layout = -1;
        bool kept = false;
    };

    // Position (4), colour (4), texture coordinates (2), offset (4).
    static constexpr int32_t FLOATS_PER_VERTEX = 14;
    // Whole quads within the GPU's limit of 65535 vertices a buffer (16-bit indices).
    static constexpr int32_t MAX_VERTICES = 65532;

    CTXBatch() = default;
    CTXBatch(const CTXBatch&) = delete;
    CTXBatch& operator=(const CTXBatch&) = delete;

    // The program and the texture (none for none) of the quads appended next.
    void setMaterial(CTXShaderProgram& program, platform::GpuTexture* texture);
    // The rectangle from (0, 0) to (width, height) mapped by m, its texture coordinates from
    // (u1, v1) at the corner (0, height) to (u2, v2) at (width, 0).
    void rectangle(const M44& m, double width, double height, double u1, double v1, double u2, double v2,
                   const Rgba& color, const Rgba& offset);
    // The triangles from triangle first on (count -1: to the end) of a mesh whose triangles come
    // in pairs that share an edge, as the same triangles, mapped by m, their colour (white where
    // the mesh has none) times tint, the offset times the vertex's alpha. Throws ResourceError
    // for a pair that shares no edge.
    void appendQuads(const CTXMesh& mesh, const M44& m, const Rgba& tint, const Rgba& offset,
                     int32_t first = 0, int32_t count = -1);
    // As appendQuads, and then the same triangles again through m with its first row negated
    // (the mirror image about the target's vertical centre line), made by negating x in the
    // vertices just appended: the same numbers at half the work.
    void appendQuadsAndMirror(const CTXMesh& mesh, const M44& m, const Rgba& tint, const Rgba& offset,
                              int32_t first = 0, int32_t count = -1);
    // As appendQuads of the whole mesh, but from the second frame in a row that draws it with the
    // same layout (a count of the mesh's changes, kept by its owner), matrix and colours, the
    // vertices are copied from `copy` instead of made again: text is laid out anew only when it
    // changes and mostly stands still, while text that changes every frame costs no copies.
    void appendQuads(Copy& copy, int64_t layout, const CTXMesh& mesh, const M44& m, const Rgba& tint,
                     const Rgba& offset);
    // Draws the quads appended since the last flush.
    void flush();
    // The frame is presented: its vertices are forgotten.
    void endFrame();
    // The program is about to go: what it would draw is drawn now.
    void forgetProgram(const CTXShaderProgram& program);
    // A new GPU context replaced the one the buffers were made in.
    void forgetGpuObjects();

    // Draws issued since the batch was made.
    int64_t drawCount() const { return _drawCount; }
    // Vertices appended in this frame.
    int32_t vertexCount() const { return _vertexCount; }
    std::span<const float> vertices() const {
        return std::span<const float>(_vertices).first(static_cast<std::size_t>(_vertexCount) *
                                                       FLOATS_PER_VERTEX);
    }

private:
    static constexpr int32_t FIRST_CAPACITY = 8192;

    // Room for the vertices; the first _vertexCount hold this frame's.
    std::vector<float> _vertices;
    int32_t _vertexCount = 0;
    // The first vertex not yet drawn.
    int32_t _flushed = 0;
    CTXShaderProgram* _program = nullptr;
    platform::GpuTexture* _texture = nullptr;
    platform::GpuVertexBuffer* _vertexBuffer = nullptr;
    platform::GpuIndexBuffer* _indexBuffer = nullptr;
    int64_t _drawCount = 0;
    // Times the frame started again at the buffer's beginning.
    int64_t _restarts = 0;

    // Room for four more vertices.
    float* nextQuad();
    void fitVertices(int32_t vertices);
    void fitBuffers(int32_t vertices);
    void bindVertexSlots();
};
