/*
 * Both uploads share checkedValueCount, which turns a vertex range into a number of floats or
 * throws, and both end in the backend's writeVertices. Only the double version goes through the
 * scratch vector.
 */
#include "platform/gpu/GpuVertexBuffer.h"

#include "platform/gpu/GpuChecks.h"

namespace platform {

GpuVertexBuffer::GpuVertexBuffer(Gpu& owner, int32_t numVertices, int32_t data32PerVertex)
    : GpuResource(owner), _numVertices(numVertices), _data32PerVertex(data32PerVertex) {}

std::size_t GpuVertexBuffer::checkedValueCount(std::size_t given, int32_t startVertex,
                                               int32_t numVertices) const {
    requireInRange(startVertex, 0, _numVertices, "start vertex");
    // With 100 vertices, an upload starting at 90 may write at most 10; starting at 100 leaves
    // room only for none.
    requireInRange(numVertices, 0, _numVertices - startVertex, "vertex count");
    const std::size_t values =
        static_cast<std::size_t>(numVertices) * static_cast<std::size_t>(_data32PerVertex);
    // Longer data is accepted, and the callers drop the surplus.
    requireGpu(given >= values, "vertex data shorter than its vertices");
    return values;
}

void GpuVertexBuffer::uploadFromVector(std::span<const double> data, int32_t startVertex,
                                       int32_t numVertices) {
    const std::size_t values = checkedValueCount(data.size(), startVertex, numVertices);
    // Converts each double to float, reusing the vector's capacity across uploads.
    _scratch.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(values));
    writeVertices(_scratch, startVertex);
}

void GpuVertexBuffer::uploadFromVector(std::span<const float> data, int32_t startVertex,
                                       int32_t numVertices) {
    const std::size_t values = checkedValueCount(data.size(), startVertex, numVertices);
    writeVertices(data.first(values), startVertex);
}

} // namespace platform
