/*
 * Turns a byte span into checked instruction records, all during construction. The constructor
 * reads the header, cuts the rest into fixed-size slices and gives each to readInstruction, which
 * finds the opcode in a table and passes parts of the slice to the destination, source and sampler
 * readers. These share checkRegister for range checks and fail for errors, and fail takes the
 * instruction number from _current. Sampler states gather in _samplers along the way, so
 * instructions are read in program order and the first use of a sampler sets its entry.
 */
#include "platform/gpu/ShaderBytecode.h"

#include <algorithm>

namespace platform {

namespace {

constexpr uint8_t XYZW = 15;
constexpr uint8_t XYZ = 7;

// Opcode values have gaps (25 is followed by 39, 42 by 44), so a row's position is not its opcode
// and findOpcode has to search. Decoded instructions keep pointers to these rows, which static
// storage keeps valid.
constexpr std::array<OpcodeInfo, 32> OPCODES{{
    {Opcode::Mov, "mov", 1, 1, XYZW, 1}, {Opcode::Add, "add", 1, 2, XYZW, 1},
    {Opcode::Sub, "sub", 1, 2, XYZW, 1}, {Opcode::Mul, "mul", 1, 2, XYZW, 1},
    {Opcode::Div, "div", 1, 2, XYZW, 1}, {Opcode::Rcp, "rcp", 1, 1, XYZW, 1},
    {Opcode::Min, "min", 1, 2, XYZW, 1}, {Opcode::Max, "max", 1, 2, XYZW, 1},
    {Opcode::Frc, "frc", 1, 1, XYZW, 1}, {Opcode::Sqt, "sqt", 1, 1, XYZW, 1},
    {Opcode::Rsq, "rsq", 1, 1, XYZW, 1}, {Opcode::Pow, "pow", 1, 2, XYZW, 1},
    {Opcode::Log, "log", 1, 1, XYZW, 1}, {Opcode::Exp, "exp", 1, 1, XYZW, 1},
    {Opcode::Nrm, "nrm", 1, 1, XYZ, 1},  {Opcode::Sin, "sin", 1, 1, XYZW, 1},
    {Opcode::Cos, "cos", 1, 1, XYZW, 1}, {Opcode::Crs, "crs", 1, 2, XYZ, 1},
    {Opcode::Dp3, "dp3", 1, 2, XYZW, 1}, {Opcode::Dp4, "dp4", 1, 2, XYZW, 1},
    {Opcode::Abs, "abs", 1, 1, XYZW, 1}, {Opcode::Neg, "neg", 1, 1, XYZW, 1},
    {Opcode::Sat, "sat", 1, 1, XYZW, 1}, {Opcode::M33, "m33", 1, 2, XYZ, 3},
    {Opcode::M44, "m44", 1, 2, XYZW, 4}, {Opcode::M34, "m34", 1, 2, XYZ, 3},
    {Opcode::Kil, "kil", 0, 1, 0, 1},    {Opcode::Tex, "tex", 1, 2, XYZW, 1},
    {Opcode::Sge, "sge", 1, 2, XYZW, 1}, {Opcode::Slt, "slt", 1, 2, XYZW, 1},
    {Opcode::Seq, "seq", 1, 2, XYZW, 1}, {Opcode::Sne, "sne", 1, 2, XYZW, 1},
}};

// Low byte first: 0x34 0x12 gives 0x1234. There is no bounds check, so the caller must pass a
// slice that holds both bytes.
uint16_t read16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 0x80 or more
// would be shifted into the sign bit.
uint32_t read32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

const char* typeName(RegisterType type) {
    switch (type) {
    case RegisterType::Attribute: return "attribute";
    case RegisterType::Constant: return "constant";
    case RegisterType::Temporary: return "temporary";
    case RegisterType::Output: return "output";
    case RegisterType::Varying: return "varying";
    case RegisterType::Sampler: return "sampler";
    }
    return "unknown";
}

// Works because the enumerators run from 0 to Sampler without a gap. Must pass before a raw byte
// is cast to RegisterType.
bool isRegisterType(uint8_t value) { return value <= static_cast<uint8_t>(RegisterType::Sampler); }

// The register types that may supply the index of an indirect source.
bool isIndexType(RegisterType type) {
    return type == RegisterType::Attribute || type == RegisterType::Constant ||
           type == RegisterType::Temporary;
}

// Outputs and samplers fall to the default: an output can't be read back, and a sampler is
// accepted only through readSampler.
bool isReadable(ShaderStage stage, RegisterType type) {
    switch (type) {
    case RegisterType::Attribute: return stage == ShaderStage::Vertex;
    case RegisterType::Varying: return stage == ShaderStage::Fragment;
    case RegisterType::Constant:
    case RegisterType::Temporary: return true;
    default: return false;
    }
}

// Varyings mirror isReadable: the vertex stage writes them and the fragment stage reads them.
bool isWritable(ShaderStage stage, RegisterType type) {
    switch (type) {
    case RegisterType::Temporary:
    case RegisterType::Output: return true;
    case RegisterType::Varying: return stage == ShaderStage::Vertex;
    default: return false;
    }
}

} // namespace

// Returns null for a value in one of the gaps, such as 26, or past the last opcode;
// readInstruction turns that into an error.
const OpcodeInfo* ShaderBytecode::findOpcode(uint32_t code) {
    auto found = std::find_if(OPCODES.begin(), OPCODES.end(), [code](const OpcodeInfo& info) {
        return static_cast<uint32_t>(info.opcode) == code;
    });
    return found == OPCODES.end() ? nullptr : &*found;
}

// Counts are exclusive limits: 8 temporaries are numbers 0 to 7. A count of 0 makes checkRegister
// reject every number of that type.
int32_t ShaderBytecode::registerCount(ShaderStage stage, RegisterType type) {
    const bool vertex = stage == ShaderStage::Vertex;
    switch (type) {
    case RegisterType::Attribute: return vertex ? 8 : 0;
    case RegisterType::Constant: return vertex ? 128 : 28;
    case RegisterType::Temporary: return 8;
    case RegisterType::Output: return 1;
    case RegisterType::Varying: return 8;
    case RegisterType::Sampler: return vertex ? 0 : SAMPLER_COUNT;
    }
    return 0;
}

ShaderBytecode::ShaderBytecode(std::span<const uint8_t> code, ShaderStage stage) : _stage(stage) {
    // Must come first: it proves that at least HEADER_SIZE bytes exist, without which the subspan
    // below would be undefined.
    readHeader(code);
    const auto body = code.subspan(HEADER_SIZE);
    if (body.size() % INSTRUCTION_SIZE != 0) {
        // Points the error at the incomplete instruction. A body of 50 bytes holds instructions 0
        // and 1, so the message names instruction 2 with 2 of 24 bytes.
        _current = body.size() / INSTRUCTION_SIZE;
        fail("truncated instruction: " + std::to_string(body.size() % INSTRUCTION_SIZE) + " of " +
             std::to_string(INSTRUCTION_SIZE) + " bytes");
    }
    const size_t count = body.size() / INSTRUCTION_SIZE;
    _instructions.reserve(count);
    for (size_t i = 0; i < count; ++i)
        _instructions.push_back(readInstruction(body.subspan(i * INSTRUCTION_SIZE, INSTRUCTION_SIZE), i));
}

// Layout: tag at byte 0, version at 1 to 4, second tag at 5, stage at 6. Errors are thrown
// directly instead of through fail, because no instruction is being decoded yet.
void ShaderBytecode::readHeader(std::span<const uint8_t> code) {
    const std::string prefix = "shader bytecode: ";
    if (code.size() < HEADER_SIZE)
        throw ShaderBytecodeError(prefix + "truncated header (" + std::to_string(code.size()) + " bytes)");
    if (code[0] != 0xA0 || code[5] != 0xA1) throw ShaderBytecodeError(prefix + "wrong header tags");
    if (read32(code, 1) != 1)
        throw ShaderBytecodeError(prefix + "unsupported format version " + std::to_string(read32(code, 1)));
    if (code[6] > 1) throw ShaderBytecodeError(prefix + "unknown shader type " + std::to_string(code[6]));
    if (code[6] != static_cast<uint8_t>(_stage))
        throw ShaderBytecodeError(prefix + (_stage == ShaderStage::Vertex ? "vertex" : "fragment") +
                                  " program expected");
}

// Slice layout: opcode at bytes 0 to 3, destination at 4 to 7, first source at 8 to 15, second
// source or sampler at 16 to 23.
ShaderInstruction ShaderBytecode::readInstruction(std::span<const uint8_t> bytes, size_t index) {
    // Set before the first check, so that every error raised below names this instruction.
    _current = index;
    ShaderInstruction instruction;
    const uint32_t code = read32(bytes, 0);
    instruction.info = findOpcode(code);
    if (instruction.info == nullptr) fail("unknown opcode " + std::to_string(code));
    const OpcodeInfo& info = *instruction.info;
    const bool fragment = _stage == ShaderStage::Fragment;
    if ((info.opcode == Opcode::Kil || info.opcode == Opcode::Tex) && !fragment)
        fail(std::string(info.name) + " is only allowed in a fragment program");

    // Kil has no destination: its bytes are not looked at and the token keeps its defaults. The
    // same holds for the second source of one-source opcodes.
    if (info.destinations == 1) instruction.destination = readDestination(bytes.subspan(4, 4));
    instruction.sources[0] = readSource(bytes.subspan(8, 8), 1);
    // Tex counts two sources in the table, so it is tested first; otherwise its sampler token
    // would go to readSource, which refuses sampler registers.
    if (info.opcode == Opcode::Tex)
        instruction.sampler = readSampler(bytes.subspan(16, 8));
    else if (info.sources == 2)
        instruction.sources[1] = readSource(bytes.subspan(16, 8), info.matrixRows);
    return instruction;
}

// Layout: number at bytes 0 and 1, write mask at 2, register type at 3.
DestinationToken ShaderBytecode::readDestination(std::span<const uint8_t> bytes) const {
    DestinationToken token;
    token.number = read16(bytes, 0);
    token.writeMask = bytes[2];
    if (!isRegisterType(bytes[3])) fail("unknown destination register type " + std::to_string(bytes[3]));
    token.type = static_cast<RegisterType>(bytes[3]);
    if (!isWritable(_stage, token.type))
        fail(std::string(typeName(token.type)) + " register is not writable here");
    // One bit per component, so 1 to 15 are the masks that write something and name only existing
    // components.
    if (token.writeMask == 0 || token.writeMask > 15)
        fail("invalid write mask " + std::to_string(token.writeMask));
    checkRegister(token.type, token.number, 1, "destination");
    return token;
}

// Layout: number at bytes 0 and 1, indirect offset at 2, swizzle at 3, type at 4, index type at 5,
// index component at 6, indirect flag at 7. `rows` is the count of consecutive registers the
// operation reads from this one on.
SourceToken ShaderBytecode::readSource(std::span<const uint8_t> bytes, int32_t rows) const {
    SourceToken token;
    token.number = read16(bytes, 0);
    token.indirectOffset = bytes[2];
    token.swizzle = bytes[3];
    if (!isRegisterType(bytes[4])) fail("unknown source register type " + std::to_string(bytes[4]));
    token.type = static_cast<RegisterType>(bytes[4]);
    if (bytes[7] != 0 && bytes[7] != 0x80) fail("invalid source flags " + std::to_string(bytes[7]));
    token.indirect = bytes[7] == 0x80;
    if (!isReadable(_stage, token.type))
        fail(std::string(typeName(token.type)) + " register is not readable here");
    if (!token.indirect) {
        checkRegister(token.type, token.number, rows, "source");
        return token;
    }
    if (_stage != ShaderStage::Vertex || token.type != RegisterType::Constant)
        fail("indirect addressing is only allowed on vertex constants");
    if (!isRegisterType(bytes[5]) || !isIndexType(static_cast<RegisterType>(bytes[5])))
        fail("invalid index register type " + std::to_string(bytes[5]));
    if (bytes[6] > 3) fail("index register component must be 0-3, is " + std::to_string(bytes[6]));
    token.indexType = static_cast<RegisterType>(bytes[5]);
    token.indexComponent = bytes[6];
    // With indirection the number belongs to the index register, so it is held against that type's
    // limit. Which constant is reached depends on a run-time value.
    checkRegister(token.indexType, token.number, 1, "index");
    return token;
}

// Layout: number at bytes 0 and 1, signed bias at 2, zero at 3, type at 4, then packed half-bytes:
// dimension and format, wrap and zero, filter and mip. A last byte of 0x12 means linear filter (1)
// and linear mip (2).
SamplerToken ShaderBytecode::readSampler(std::span<const uint8_t> bytes) {
    if (bytes[4] != static_cast<uint8_t>(RegisterType::Sampler)) fail("sampler token expected");
    SamplerToken token;
    token.number = read16(bytes, 0);
    token.lodBias = static_cast<int8_t>(bytes[2]);
    const int32_t dimension = bytes[5] >> 4, format = bytes[5] & 15;
    const int32_t wrap = bytes[6] >> 4, mip = bytes[7] & 15, filter = bytes[7] >> 4;
    if (bytes[3] != 0 || (bytes[6] & 15) != 0) fail("reserved sampler bits set");
    // Keeps the casts below within the declared enumerators.
    if (dimension > 1 || format > 1 || wrap > 1 || mip > 2 || filter > 1) fail("invalid sampler state");
    token.dimension = static_cast<SamplerDimension>(dimension);
    token.compressed = format == 1;
    token.wrap = static_cast<SamplerWrap>(wrap);
    token.mip = static_cast<SamplerMip>(mip);
    token.filter = static_cast<SamplerFilter>(filter);
    // Has to precede the lookup below, since the number indexes _samplers directly.
    checkRegister(RegisterType::Sampler, token.number, 1, "sampler");

    SamplerUse& use = _samplers[token.number];
    // sameState compares dimension, wrap, mip and filter. The table keeps the first token, while
    // each instruction carries its own, bias included.
    if (use.used && !use.token.sameState(token))
        fail("sampler " + std::to_string(token.number) + " used with two different states");
    if (!use.used) use = {true, token};
    return token;
}

// Checks the whole run of registers. An m44 whose matrix starts at vertex constant 126 needs 126
// to 129; 126 + 4 exceeds 128, and the message names 129, the last one needed.
void ShaderBytecode::checkRegister(RegisterType type, int32_t first, int32_t count, const char* role) const {
    const int32_t limit = registerCount(_stage, type);
    if (first + count > limit)
        fail(std::string(role) + " register out of range: " + typeName(type) + " " +
             std::to_string(first + count - 1) + " (limit " + std::to_string(limit) + ")");
}

// Never returns, and callers rely on that: readInstruction dereferences the opcode row right after
// its null check.
void ShaderBytecode::fail(const std::string& message) const {
    throw ShaderBytecodeError("shader bytecode: instruction " + std::to_string(_current) + ": " + message);
}

} // namespace platform
