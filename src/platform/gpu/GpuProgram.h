#pragma once

#include <cstdint>
#include <span>

#include "platform/gpu/GpuResource.h"

namespace platform {

// A GPU program made from two stages of shader bytecode (the engine's program format,
// little-endian): a vertex program and a fragment program.
class GpuProgram : public GpuResource {
public:
    // Bytecode that does not parse raises an error and leaves the program as it was.
    virtual void upload(std::span<const uint8_t> vertexProgram, std::span<const uint8_t> fragmentProgram) = 0;

protected:
    explicit GpuProgram(Gpu& owner) : GpuResource(owner) {}
};

} // namespace platform
