/*
 * Allocates an array buffer for a fixed number of vertices and turns vertex positions into byte
 * offsets when floats are written.
 */
#include "platform/gles/GlesVertexBuffer.h"

#include "platform/gles/GlesGpu.h"

namespace platform {

GlesVertexBuffer::GlesVertexBuffer(GlesGpu& gpu, int32_t numVertices, int32_t data32PerVertex)
    : GpuVertexBuffer(gpu, numVertices, data32PerVertex),
      _buffer(gpu, GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numVertices) * data32PerVertex * 4, nullptr) {}

void GlesVertexBuffer::writeVertices(std::span<const float> values, int32_t startVertex) {
    // With 5 floats per vertex, vertex 10 starts at byte 10 * 5 * 4 = 200.
    const auto offset = static_cast<GLintptr>(startVertex) * data32PerVertex() * 4;
    _buffer.write(offset, static_cast<GLsizeiptr>(values.size_bytes()), values.data());
}

} // namespace platform
