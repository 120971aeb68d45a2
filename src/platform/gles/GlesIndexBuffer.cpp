/*
 * A write goes to the CPU copy and to the GL buffer at the same place, so the two stay equal and
 * maxIndex() can search the copy without asking GL.
 */
#include "platform/gles/GlesIndexBuffer.h"

#include <algorithm>

#include "platform/gles/GlesGpu.h"

namespace platform {

GlesIndexBuffer::GlesIndexBuffer(GlesGpu& gpu, int32_t numIndices)
    : GpuIndexBuffer(gpu, numIndices), _indices(static_cast<size_t>(numIndices), 0),
      _buffer(gpu, GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(numIndices) * 2, _indices.data()) {}

uint16_t GlesIndexBuffer::maxIndex(int32_t first, int32_t count) const {
    const auto begin = _indices.begin() + first;
    // An empty range has no largest element to read, so it counts as 0.
    return count == 0 ? 0 : *std::max_element(begin, begin + count);
}

void GlesIndexBuffer::writeIndices(std::span<const uint16_t> indices, int32_t startOffset) {
    std::copy(indices.begin(), indices.end(), _indices.begin() + startOffset);
    // GL wants bytes, two for an index: a startOffset of 6 becomes byte 12.
    const auto offset = static_cast<GLintptr>(startOffset) * 2;
    _buffer.write(offset, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data());
}

} // namespace platform
