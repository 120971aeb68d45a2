#pragma once
// A vertex buffer of the GL backend: floats in a GL array buffer.

#include <GLES2/gl2.h>

#include "platform/gles/GlesObject.h"
#include "platform/GpuVertexBuffer.h"

namespace platform {

class GlesGpu;

class GlesVertexBuffer final : public GpuVertexBuffer, public GlesObject {
public:
    GlesVertexBuffer(GlesGpu& gpu, int32_t numVertices, int32_t data32PerVertex);

    GLuint id() const { return _id; }
    void release() override;

private:
    void writeVertices(std::span<const float> values, int32_t startVertex) override;

    GlesGpu& _gpu;
    GLuint _id = 0;
};

}  // namespace platform
