#pragma once
// An index buffer of the GL backend: 16-bit indices in a GL element buffer, with a copy kept
// so that a draw can be checked against the vertex buffers before GL reads past their end.

#include <GLES2/gl2.h>

#include <vector>

#include "platform/gles/GlesObject.h"
#include "platform/GpuIndexBuffer.h"

namespace platform {

class GlesGpu;

class GlesIndexBuffer final : public GpuIndexBuffer, public GlesObject {
public:
    GlesIndexBuffer(GlesGpu& gpu, int32_t numIndices);

    GLuint id() const { return _id; }
    uint16_t maxIndex(int32_t first, int32_t count) const;
    void release() override;

private:
    void writeIndices(std::span<const uint16_t> indices, int32_t startOffset) override;

    GlesGpu& _gpu;
    GLuint _id = 0;
    std::vector<uint16_t> _indices;
};

}  // namespace platform
