#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/GpuResource.h"

namespace platform {

// A vertex buffer of numVertices vertices, data32PerVertex floats each.
class GpuVertexBuffer : public GpuResource {
public:
    int32_t numVertices() const { return _numVertices; }
    int32_t data32PerVertex() const { return _data32PerVertex; }

    // Writes numVertices vertices from data (data32PerVertex reals each, stored as floats)
    // into the buffer from vertex startVertex on.
    void uploadFromVector(std::span<const double> data, int32_t startVertex, int32_t numVertices);
    // The same from floats, which go to the GPU as they are.
    void uploadFromVector(std::span<const float> data, int32_t startVertex, int32_t numVertices);

protected:
    GpuVertexBuffer(Gpu& owner, int32_t numVertices, int32_t data32PerVertex);

private:
    // The number of values the upload takes, after checking the range and the data's length.
    std::size_t checkedValueCount(std::size_t given, int32_t startVertex, int32_t numVertices) const;
    virtual void writeVertices(std::span<const float> values, int32_t startVertex) = 0;

    int32_t _numVertices;
    int32_t _data32PerVertex;
    std::vector<float> _scratch;
};

} // namespace platform
