#pragma once
// A vertex buffer of the GL backend: floats in a GL array buffer.

#include "platform/gles/GlesBuffer.h"
#include "platform/gles/GlesObject.h"
#include "platform/gpu/GpuVertexBuffer.h"

namespace platform {

class GlesGpu;

class GlesVertexBuffer final : public GpuVertexBuffer, public GlesObject {
public:
    GlesVertexBuffer(GlesGpu& gpu, int32_t numVertices, int32_t data32PerVertex);

    GLuint id() const { return _buffer.id(); }
    void release() override { _buffer.release(); }

private:
    void writeVertices(std::span<const float> values, int32_t startVertex) override;

    GlesBuffer _buffer;
};

} // namespace platform
