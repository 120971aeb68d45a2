#include "platform/gles/GlesVertexBuffer.h"

#include "platform/gles/GlesGpu.h"

namespace platform {

GlesVertexBuffer::GlesVertexBuffer(GlesGpu& gpu, int32_t numVertices, int32_t data32PerVertex)
    : GpuVertexBuffer(gpu, numVertices, data32PerVertex), _gpu(gpu) {
    if (gpu.disposed())
        return;
    glGenBuffers(1, &_id);
    gpu.state().bindArrayBuffer(_id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numVertices) * data32PerVertex * 4, nullptr, GL_DYNAMIC_DRAW);
}

void GlesVertexBuffer::writeVertices(std::span<const float> values, int32_t startVertex) {
    if (_id == 0)
        return;
    _gpu.state().bindArrayBuffer(_id);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(startVertex) * data32PerVertex() * 4,
                    static_cast<GLsizeiptr>(values.size_bytes()), values.data());
}

void GlesVertexBuffer::release() {
    if (_id == 0)
        return;
    _gpu.state().forgetBuffer(_id);
    glDeleteBuffers(1, &_id);
    _id = 0;
}

}  // namespace platform
