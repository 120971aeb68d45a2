#pragma once
// Reference interpreter of the engine's shader bytecode: runs a vertex program and a fragment
// program, the bytecode itself, in double precision. It is the oracle against which the GLSL
// translation is checked.
//
// Semantics the bytecode leaves open are fixed here, and the GLSL translator follows them:
// registers start at zero; log and exp are base 2; kil looks at the first component of its
// swizzled source; nrm, crs, m33 and m34 produce x, y and z only (w of the destination stays);
// an indirect constant index is floor(index) + offset (+ row), clamped to the constant file, 0 for
// NaN; an unbound sampler reads (0, 0, 0, 1); div of zero by zero is zero, so that a fully
// transparent texel un-premultiplies to transparent black (the translator guards that case).
// Fragments run in 2x2 quads (top-left, top-right, bottom-left, bottom-right) so that tex can take
// its level of detail from the coordinate differences, as a GPU does; a lone fragment has zero
// derivatives and samples level 0.
//
// Where a GPU leaves the result undefined (log, square root or reciprocal square root of a
// number below or at zero, pow of a negative base, anything of NaN or infinities), the
// interpreter gives what IEEE arithmetic gives; that is no reference for a GPU, and programs
// checked against a GPU keep clear of those inputs.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "orvik/shader/ShaderVMTexture.h"
#include "platform/gpu/ShaderBytecode.h"

class ShaderVM {
public:
    using Registers = std::array<ShaderVector, 8>;
    static constexpr size_t QUAD = 4;

    struct VertexOutput {
        ShaderVector position{};
        Registers varyings{};
    };
    struct FragmentOutput {
        ShaderVector color{};
        bool killed = false;
    };

    // Decodes both programs; malformed bytecode throws ShaderBytecodeError.
    ShaderVM(std::span<const uint8_t> vertexCode, std::span<const uint8_t> fragmentCode);

    // Constants from register 0 on, four values a register; registers not given read zero.
    ShaderVM& setVertexConstants(std::span<const double> values);
    ShaderVM& setFragmentConstants(std::span<const double> values);
    // The texture is only referred to; nullptr unbinds.
    ShaderVM& setTexture(int32_t sampler, const ShaderVMTexture* texture);
    // Moves every computed lane by a relative amount of at most `computed` and every lane a
    // texture lookup returns by at most `sampled`, fixed for each instruction and lane, as a GPU's
    // rounding would (32-bit arithmetic; lookups come back at the sampler's lower default
    // precision). How far a result moves then shows how much it depends on that rounding
    // (cancellation, values near a tie). Both 0, the default: exact.
    ShaderVM& setResultPerturbation(double computed, double sampled);

    const platform::ShaderBytecode& vertexProgram() const { return _vertex; }
    const platform::ShaderBytecode& fragmentProgram() const { return _fragment; }

    VertexOutput runVertex(const Registers& attributes) const;
    FragmentOutput runFragment(const Registers& varyings) const;
    std::array<FragmentOutput, QUAD> runFragmentQuad(const std::array<Registers, QUAD>& varyings) const;

private:
    struct Lane {
        Registers input{}; // attributes or varyings
        Registers temporaries{};
        Registers varyings{};
        ShaderVector output{};
        bool killed = false;
    };
    struct Stage {
        const platform::ShaderBytecode& program;
        const std::vector<ShaderVector>& constants;
    };

    void execute(const Stage& stage, std::span<Lane> lanes) const;
    static ShaderVector perturbed(ShaderVector value, size_t instruction, double relative);
    void executeTex(const platform::ShaderInstruction& instruction, size_t index, const Stage& stage,
                    std::span<Lane> lanes) const;
    ShaderVector compute(const platform::ShaderInstruction& instruction, const Stage& stage,
                         const Lane& lane) const;
    ShaderVector read(const Stage& stage, const Lane& lane, const platform::SourceToken& source,
                      int32_t row = 0) const;
    const ShaderVector& registerAt(const Stage& stage, const Lane& lane, platform::RegisterType type,
                                   int32_t number) const;
    static void write(Lane& lane, const platform::ShaderInstruction& instruction, const ShaderVector& value);
    static void setConstants(std::vector<ShaderVector>& registers, std::span<const double> values);

    platform::ShaderBytecode _vertex;
    platform::ShaderBytecode _fragment;
    std::vector<ShaderVector> _vertexConstants;
    std::vector<ShaderVector> _fragmentConstants;
    std::array<const ShaderVMTexture*, platform::ShaderBytecode::SAMPLER_COUNT> _textures{};
    double _computedPerturbation = 0;
    double _sampledPerturbation = 0;
};
