#pragma once
// Generates random valid program pairs for the differential test, written through the engine's
// ShaderAssembler, together with their inputs (per-cell attributes, constants) and the
// reference interpreter's answer for every cell. Each instruction is kept only when the
// interpreter shows it well-conditioned on every cell (no division by near zero, no compare or
// floor near a tie, no texel boundary under nearest filtering, no result that slight rounding of
// the steps before would move, ...), so that the GPU's float arithmetic must land within a small
// tolerance of the double-precision answer. Nothing whose result is undefined on a GPU (NaN,
// infinities, log or square root of a negative number) is ever kept.

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "orvik/shader/ShaderVM.h"
#include "platform/gpu/ShaderBytecode.h"

struct DifferentialCase {
    static constexpr int32_t CELLS = 16;
    std::vector<uint8_t> vertex, fragment;
    std::vector<double> vertexConstants, fragmentConstants;
    // Attributes of each cell as the GPU sees them: 1 to 3 from float4, float3 and float2
    // data, the others unbound; attribute 0, the corner position, is the test's own.
    std::array<ShaderVM::Registers, CELLS> attributes{};
    std::array<ShaderVM::FragmentOutput, CELLS> expected{};
};

// What the generated programs exercised, to check that the run covered the bytecode.
struct DifferentialCoverage {
    std::map<std::pair<platform::ShaderStage, platform::Opcode>, int32_t> opcodes;
    std::array<int32_t, 16> masks{};
    std::array<int32_t, 256> swizzles{};
    std::map<std::pair<platform::RegisterType, int32_t>, int32_t> indirect; // index type, component
};

class DifferentialGenerator {
public:
    DifferentialGenerator(uint32_t seed, const std::array<const ShaderVMTexture*, 3>& textures);

    DifferentialCase next();
    const DifferentialCoverage& coverage() const { return _coverage; }

    struct Source {
        platform::RegisterType type = platform::RegisterType::Temporary;
        int32_t number = 0;
        int32_t swizzle = 0xE4;
        bool indirect = false;
        platform::RegisterType indexType = platform::RegisterType::Attribute;
        int32_t indexComponent = 0;
        int32_t offset = 0;
    };
    struct Instruction {
        platform::Opcode opcode = platform::Opcode::Mov;
        platform::RegisterType destinationType = platform::RegisterType::Temporary;
        int32_t destinationNumber = 0;
        int32_t mask = 15;
        Source a, b;
        platform::SamplerToken sampler;
    };

private:
    using Values = std::vector<ShaderVector>;
    using Program = std::vector<Instruction>;

    void makeInputs(DifferentialCase& c);
    Program generateVertex(const DifferentialCase& c);
    Program generateFragment(DifferentialCase& c, const std::vector<uint8_t>& vertex);
    bool tryAdd(Program& program, const Instruction& candidate, const DifferentialCase& c,
                platform::ShaderStage stage, const std::vector<uint8_t>& vertex);
    bool conditioned(const Instruction& i, const Values& a, const std::vector<Values>& rows,
                     const Values& index, const Values& result) const;
    Instruction randomInstruction(platform::ShaderStage stage, const Program& program);
    Source randomSource(platform::ShaderStage stage, const Program& program, int32_t rows);
    Source writtenTemporary(const Program& program, platform::RegisterType fallbackType);

    // `perturbed` runs the interpreter with every computed lane moved slightly (see tryAdd).
    Values probe(platform::ShaderStage stage, Program program, const Source& source,
                 const DifferentialCase& c, const std::vector<uint8_t>& vertex, bool perturbed = false) const;
    Values probeDestination(platform::ShaderStage stage, Program program, const Instruction& i,
                            const DifferentialCase& c, const std::vector<uint8_t>& vertex,
                            bool perturbed) const;
    Values run(platform::ShaderStage stage, const Program& program, const DifferentialCase& c,
               const std::vector<uint8_t>& vertex, int32_t varying, bool perturbed = false) const;
    std::vector<uint8_t> assemble(platform::ShaderStage stage, const Program& program) const;
    ShaderVM makeVM(const std::vector<uint8_t>& vertex, const std::vector<uint8_t>& fragment,
                    const DifferentialCase& c) const;
    void record(platform::ShaderStage stage, const Program& program);

    int32_t uniform(int32_t low, int32_t high);
    double real(double low, double high);
    bool chance(double p);

    std::mt19937 _random;
    std::array<const ShaderVMTexture*, 3> _textures;
    std::array<platform::SamplerToken, 3> _samplers{}; // one state per sampler and program
    DifferentialCoverage _coverage;
};
