#pragma once
// An index buffer of the GL backend: 16-bit indices in a GL element buffer, with a copy kept
// so that a draw can be checked against the vertex buffers before GL reads past their end.

#include <vector>

#include "platform/gles/GlesBuffer.h"
#include "platform/gles/GlesObject.h"
#include "platform/gpu/GpuIndexBuffer.h"

namespace platform {

class GlesGpu;

class GlesIndexBuffer final : public GpuIndexBuffer, public GlesObject {
public:
    GlesIndexBuffer(GlesGpu& gpu, int32_t numIndices);

    GLuint id() const { return _buffer.id(); }
    uint16_t maxIndex(int32_t first, int32_t count) const;
    void release() override { _buffer.release(); }

private:
    void writeIndices(std::span<const uint16_t> indices, int32_t startOffset) override;

    std::vector<uint16_t> _indices; // before _buffer, which starts from its zeros
    GlesBuffer _buffer;
};

} // namespace platform
