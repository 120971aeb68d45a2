#pragma once
// Decoder and validator of the engine's shader bytecode: a 7-byte header followed by 24-byte
// instructions (opcode, destination token, two source tokens or a source and a sampler token).
// Whatever does not describe a well-formed program for its stage is rejected with a
// ShaderBytecodeError, so the reference interpreter and the GLSL translator only ever see known
// opcodes and registers within the limits of their register files.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/PlatformError.h"

namespace platform {

class ShaderBytecodeError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

enum class ShaderStage : uint8_t { Vertex = 0, Fragment = 1 };

enum class RegisterType : uint8_t {
    Attribute = 0,
    Constant = 1,
    Temporary = 2,
    Output = 3,
    Varying = 4,
    Sampler = 5,
};

enum class Opcode : uint32_t {
    Mov = 0,
    Add = 1,
    Sub = 2,
    Mul = 3,
    Div = 4,
    Rcp = 5,
    Min = 6,
    Max = 7,
    Frc = 8,
    Sqt = 9,
    Rsq = 10,
    Pow = 11,
    Log = 12,
    Exp = 13,
    Nrm = 14,
    Sin = 15,
    Cos = 16,
    Crs = 17,
    Dp3 = 18,
    Dp4 = 19,
    Abs = 20,
    Neg = 21,
    Sat = 22,
    M33 = 23,
    M44 = 24,
    M34 = 25,
    Kil = 39,
    Tex = 40,
    Sge = 41,
    Slt = 42,
    Seq = 44,
    Sne = 45,
};

struct OpcodeInfo {
    Opcode opcode;
    const char* name;
    int32_t destinations; // 0 or 1
    int32_t sources;      // 1 or 2, the sampler of tex included
    uint8_t resultMask;   // components the operation produces (xyz only for nrm, crs, m33, m34)
    int32_t matrixRows;   // registers read from the second source on (m33, m44, m34), else 1
};

struct DestinationToken {
    RegisterType type = RegisterType::Temporary;
    uint16_t number = 0;
    uint8_t writeMask = 0;
};

struct SourceToken {
    RegisterType type = RegisterType::Temporary;
    uint16_t number = 0; // the index register's number when indirect
    uint8_t swizzle = 0xE4;
    bool indirect = false;
    uint8_t indirectOffset = 0;
    RegisterType indexType = RegisterType::Attribute;
    uint8_t indexComponent = 0;

    int32_t component(int32_t lane) const { return (swizzle >> (2 * lane)) & 3; }
};

enum class SamplerDimension : uint8_t { Texture2D = 0, Cube = 1 };
enum class SamplerWrap : uint8_t { Clamp = 0, Repeat = 1 };
enum class SamplerMip : uint8_t { Disabled = 0, Nearest = 1, Linear = 2 };
enum class SamplerFilter : uint8_t { Nearest = 0, Linear = 1 };

struct SamplerToken {
    uint16_t number = 0;
    int8_t lodBias = 0; // in eighths of a mip level
    SamplerDimension dimension = SamplerDimension::Texture2D;
    bool compressed = false;
    SamplerWrap wrap = SamplerWrap::Clamp;
    SamplerMip mip = SamplerMip::Disabled;
    SamplerFilter filter = SamplerFilter::Nearest;

    double lodBiasLevels() const { return lodBias / 8.0; }
    bool sameState(const SamplerToken& other) const {
        return dimension == other.dimension && wrap == other.wrap && mip == other.mip &&
               filter == other.filter;
    }
};

struct ShaderInstruction {
    const OpcodeInfo* info = nullptr;
    DestinationToken destination;
    std::array<SourceToken, 2> sources;
    SamplerToken sampler; // tex only

    Opcode opcode() const { return info->opcode; }
};

class ShaderBytecode {
public:
    static constexpr size_t HEADER_SIZE = 7;
    static constexpr size_t INSTRUCTION_SIZE = 24;
    static constexpr int32_t SAMPLER_COUNT = 8;

    // Decodes and validates `code`, which must be a program of `stage`.
    ShaderBytecode(std::span<const uint8_t> code, ShaderStage stage);

    ShaderStage stage() const { return _stage; }
    const std::vector<ShaderInstruction>& instructions() const { return _instructions; }

    // The state of every sampler the program reads, by sampler number (`used` false otherwise).
    struct SamplerUse {
        bool used = false;
        SamplerToken token;
    };
    const std::array<SamplerUse, SAMPLER_COUNT>& samplers() const { return _samplers; }

    // Size of the register file of `type` in `stage` (0 where the stage has no such registers).
    static int32_t registerCount(ShaderStage stage, RegisterType type);
    static const OpcodeInfo* findOpcode(uint32_t code);

private:
    void readHeader(std::span<const uint8_t> code);
    ShaderInstruction readInstruction(std::span<const uint8_t> bytes, size_t index);
    DestinationToken readDestination(std::span<const uint8_t> bytes) const;
    SourceToken readSource(std::span<const uint8_t> bytes, int32_t rows) const;
    SamplerToken readSampler(std::span<const uint8_t> bytes);
    void checkRegister(RegisterType type, int32_t first, int32_t count, const char* role) const;
    [[noreturn]] void fail(const std::string& message) const;

    ShaderStage _stage;
    size_t _current = 0; // instruction being decoded, for the error texts
    std::vector<ShaderInstruction> _instructions;
    std::array<SamplerUse, SAMPLER_COUNT> _samplers{};
};

} // namespace platform
