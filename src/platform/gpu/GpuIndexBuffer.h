#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/GpuResource.h"

namespace platform {

// An index buffer of numIndices 16-bit vertex indices, three per triangle.
class GpuIndexBuffer : public GpuResource {
public:
    int32_t numIndices() const { return _numIndices; }

    // Writes count indices from data into the buffer from index startOffset on; every index
    // must fit in 16 bits (at most GpuLimits::MAX_INDEX_VALUE).
    void uploadFromVector(std::span<const uint32_t> data, int32_t startOffset, int32_t count);

protected:
    GpuIndexBuffer(Gpu& owner, int32_t numIndices);

private:
    virtual void writeIndices(std::span<const uint16_t> indices, int32_t startOffset) = 0;

    int32_t _numIndices;
    std::vector<uint16_t> _scratch;
};

} // namespace platform
