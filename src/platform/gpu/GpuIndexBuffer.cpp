#include "platform/gpu/GpuIndexBuffer.h"

#include "platform/gpu/GpuChecks.h"
#include "platform/gpu/GpuTypes.h"

namespace platform {

GpuIndexBuffer::GpuIndexBuffer(Gpu& owner, int32_t numIndices) : GpuResource(owner), _numIndices(numIndices) {}

void GpuIndexBuffer::uploadFromVector(std::span<const uint32_t> data, int32_t startOffset, int32_t count)
{
    requireInRange(startOffset, 0, _numIndices, "start index");
    requireInRange(count, 0, _numIndices - startOffset, "index count");
    requireGpu(data.size() >= static_cast<std::size_t>(count), "index data shorter than its count");
    _scratch.clear();
    for (const uint32_t index : data.first(static_cast<std::size_t>(count))) {
        requireInRange(index, 0, GpuLimits::MAX_INDEX_VALUE, "vertex index");
        _scratch.push_back(static_cast<uint16_t>(index));
    }
    writeIndices(_scratch, startOffset);
}

}  // namespace platform
