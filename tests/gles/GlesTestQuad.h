#pragma once
// Draws one quad with fresh buffers: each of its four corners is the clip position (x, y, z)
// followed by vertex attribute 1. The corners come in the order (x0, y0), (x1, y0), (x0, y1),
// (x1, y1); with x0 left of x1 and y0 below y1 the triangles are clockwise as seen (the
// bytecode's front faces) unless `counterClockwise`.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/Gpu.h"

inline void drawTestQuad(platform::Gpu& gpu, std::span<const double> corners,
                         platform::VertexFormat attribute1, bool counterClockwise = false) {
    const auto floats = static_cast<int32_t>(corners.size() / 4);
    platform::GpuVertexBuffer& vb = gpu.createVertexBuffer(4, floats);
    vb.uploadFromVector(corners, 0, 4);
    const std::vector<uint32_t> clockwise = {0, 2, 1, 1, 2, 3}, counter = {0, 1, 2, 1, 3, 2};
    platform::GpuIndexBuffer& ib = gpu.createIndexBuffer(6);
    ib.uploadFromVector(counterClockwise ? counter : clockwise, 0, 6);
    gpu.setVertexBufferAt(0, &vb, 0, platform::VertexFormat::Float3);
    gpu.setVertexBufferAt(1, &vb, 3, attribute1);
    gpu.drawTriangles(ib);
    vb.dispose();
    ib.dispose();
}
