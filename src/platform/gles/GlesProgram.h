#pragma once
// A program of the GL backend: the two bytecode stages are decoded, translated to GLSL ES 1.00
// and linked for the back buffer, and again with y flipped for render targets when it first
// draws into one (most programs never do, and each link lengthens the start). A program
// that needs more uniform vectors, varyings, texture units or attributes than the GPU's program
// limits (GlesProgramLimits) is refused with a GpuError naming each figure.

#include <GLES2/gl2.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/gles/GlesObject.h"
#include "platform/gpu/GpuProgram.h"
#include "platform/gpu/ShaderBytecode.h"

namespace platform {

class GlesGpu;

class GlesProgram final : public GpuProgram, public GlesObject {
public:
    struct Linked {
        GLuint id = 0;
        GLint vertexConstants = -1;
        GLint fragmentConstants = -1;
        // The constant stores' generations last looked at, and the values last sent (see GlesGpu).
        uint64_t vertexGeneration = 0;
        uint64_t fragmentGeneration = 0;
        std::vector<float> vertexSent;
        std::vector<float> fragmentSent;
    };

    explicit GlesProgram(GlesGpu& gpu);

    void upload(std::span<const uint8_t> vertexProgram, std::span<const uint8_t> fragmentProgram) override;

    bool uploaded() const { return _fragment.has_value(); }
    Linked& linked(bool renderToTexture);
    const ShaderBytecode& fragment() const { return *_fragment; }
    uint32_t attributeMask() const { return _attributes; }
    int32_t vertexConstantCount() const { return _vertexConstants; }
    int32_t fragmentConstantCount() const { return _fragmentConstants; }
    void release() override;

private:
    Linked link(const std::string& vertexShader, const std::string& fragmentShader, uint32_t attributes,
                const ShaderBytecode& fragment);

    GlesGpu& _gpu;
    Linked _normal, _flipped;
    // The sources of the flipped link, kept until it is made.
    std::string _flippedVertexShader, _fragmentShader;
    std::optional<ShaderBytecode> _fragment;
    uint32_t _attributes = 0;
    int32_t _vertexConstants = 0;
    int32_t _fragmentConstants = 0;
};

} // namespace platform
