/*
 * Validates an index upload completely, narrows it to 16 bits in a reused scratch vector and
 * passes that to the backend's writeIndices, so a rejected upload writes nothing.
 */
#include "platform/gpu/GpuIndexBuffer.h"

#include <algorithm>

#include "platform/gpu/GpuChecks.h"
#include "platform/gpu/GpuTypes.h"

namespace platform {

GpuIndexBuffer::GpuIndexBuffer(Gpu& owner, int32_t numIndices)
    : GpuResource(owner), _numIndices(numIndices) {}

void GpuIndexBuffer::uploadFromVector(std::span<const uint32_t> data, int32_t startOffset, int32_t count) {
    requireInRange(startOffset, 0, _numIndices, "start index");
    requireInRange(count, 0, _numIndices - startOffset, "index count");
    requireGpu(data.size() >= static_cast<std::size_t>(count), "index data shorter than its count");
    // Data past count is ignored, and its values are not checked.
    const std::span<const uint32_t> indices = data.first(static_cast<std::size_t>(count));
    // Checked before narrowing, because the cast would silently turn 65536 into index 0.
    const auto beyond =
        std::ranges::find_if(indices, [](uint32_t index) { return index > GpuLimits::MAX_INDEX_VALUE; });
    if (beyond != indices.end()) {
        throwOutOfRange(*beyond, 0, GpuLimits::MAX_INDEX_VALUE, "vertex index");
    }
    _scratch.resize(indices.size());
    std::ranges::transform(indices, _scratch.begin(),
                           [](uint32_t index) { return static_cast<uint16_t>(index); });
    writeIndices(_scratch, startOffset);
}

} // namespace platform
