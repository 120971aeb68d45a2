/*
 * Runs vertex and fragment bytecode on the CPU in double precision. A run puts its attributes or
 * varyings into a lane's input, and execute passes over the decoded instructions in order, reading
 * sources, computing a four-component result and writing it back under a mask. A fragment quad
 * runs four lanes in step so that texture sampling can take derivatives between them. Constants,
 * textures and perturbation amounts are set beforehand and shared by later runs, while temporaries
 * and outputs belong to the lanes of one run.
 */
#include "orvik/shader/ShaderVM.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

using Unary = double (*)(double);
using Binary = double (*)(double, double);

ShaderVector map(const ShaderVector& a, Unary f) { return {f(a[0]), f(a[1]), f(a[2]), f(a[3])}; }

ShaderVector map(const ShaderVector& a, const ShaderVector& b, Binary f) {
    return {f(a[0], b[0]), f(a[1], b[1]), f(a[2], b[2]), f(a[3], b[3])};
}

ShaderVector splat(double v) { return {v, v, v, v}; }

double dot3(const ShaderVector& a, const ShaderVector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double dot4(const ShaderVector& a, const ShaderVector& b) { return dot3(a, b) + a[3] * b[3]; }

// Length comes from x, y and z alone: (3, 4, 0) has length 5 and gives (0.6, 0.8, 0). A zero
// vector divides 0 by 0 and yields NaN.
ShaderVector normalise(const ShaderVector& a) {
    const double length = std::sqrt(dot3(a, a));
    return {a[0] / length, a[1] / length, a[2] / length, 0};
}

ShaderVector cross(const ShaderVector& a, const ShaderVector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0};
}

ShaderVector subtract(const ShaderVector& a, const ShaderVector& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]};
}

double flag(bool b) { return b ? 1.0 : 0.0; }

// Element-wise operations, in the GLSL forms the translator emits.
ShaderVector elementwise(Opcode opcode, const ShaderVector& a, const ShaderVector& b) {
    // Single-source operations ignore b, which compute passes as an empty vector. An opcode
    // without a case here yields an empty vector too.
    switch (opcode) {
    case Opcode::Mov: return a;
    case Opcode::Add: return map(a, b, [](double x, double y) { return x + y; });
    case Opcode::Sub: return map(a, b, [](double x, double y) { return x - y; });
    case Opcode::Mul: return map(a, b, [](double x, double y) { return x * y; });
    // 0 / 0 gives 0 instead of NaN; any other number divided by zero still gives an infinity.
    case Opcode::Div: return map(a, b, [](double x, double y) { return x == 0 && y == 0 ? 0.0 : x / y; });
    case Opcode::Rcp: return map(a, [](double x) { return 1.0 / x; });
    // A comparison with NaN is false, so Min and Max return their first operand whenever either
    // one is NaN.
    case Opcode::Min: return map(a, b, [](double x, double y) { return y < x ? y : x; });
    case Opcode::Max: return map(a, b, [](double x, double y) { return x < y ? y : x; });
    // Flooring keeps the result non-negative for negative input: -0.25 gives -0.25 - (-1) = 0.75.
    case Opcode::Frc: return map(a, [](double x) { return x - std::floor(x); });
    case Opcode::Sqt: return map(a, [](double x) { return std::sqrt(x); });
    case Opcode::Rsq: return map(a, [](double x) { return 1.0 / std::sqrt(x); });
    case Opcode::Pow: return map(a, b, [](double x, double y) { return std::pow(x, y); });
    case Opcode::Log: return map(a, [](double x) { return std::log2(x); });
    case Opcode::Exp: return map(a, [](double x) { return std::exp2(x); });
    case Opcode::Sin: return map(a, [](double x) { return std::sin(x); });
    case Opcode::Cos: return map(a, [](double x) { return std::cos(x); });
    case Opcode::Abs: return map(a, [](double x) { return std::abs(x); });
    case Opcode::Neg: return map(a, [](double x) { return -x; });
    case Opcode::Sat: return map(a, [](double x) { return std::min(std::max(x, 0.0), 1.0); });
    case Opcode::Sge: return map(a, b, [](double x, double y) { return flag(x >= y); });
    case Opcode::Slt: return map(a, b, [](double x, double y) { return flag(x < y); });
    // Equality is exact, so a tiny rounding difference or a perturbed operand changes the result.
    case Opcode::Seq: return map(a, b, [](double x, double y) { return flag(x == y); });
    case Opcode::Sne: return map(a, b, [](double x, double y) { return flag(x != y); });
    default: return {};
    }
}

} // namespace

// The constant vectors get the full register count of their stage, whatever number of values is
// set later; read clamps indirect indices to that length.
ShaderVM::ShaderVM(std::span<const uint8_t> vertexCode, std::span<const uint8_t> fragmentCode)
    : _vertex(vertexCode, ShaderStage::Vertex), _fragment(fragmentCode, ShaderStage::Fragment),
      _vertexConstants(
          static_cast<size_t>(ShaderBytecode::registerCount(ShaderStage::Vertex, RegisterType::Constant))),
      _fragmentConstants(
          static_cast<size_t>(ShaderBytecode::registerCount(ShaderStage::Fragment, RegisterType::Constant))) {
}

// Value i goes to register i / 4, component i % 4, the layout of ShaderParameters::values: value 6
// lands in register 1, component z. Registers past the end of the input are zeroed, so no constant
// survives from an earlier call, and surplus values are ignored.
void ShaderVM::setConstants(std::vector<ShaderVector>& registers, std::span<const double> values) {
    for (size_t i = 0; i < registers.size() * 4; ++i)
        registers[i / 4][i % 4] = i < values.size() ? values[i] : 0.0;
}

ShaderVM& ShaderVM::setVertexConstants(std::span<const double> values) {
    setConstants(_vertexConstants, values);
    return *this;
}

ShaderVM& ShaderVM::setFragmentConstants(std::span<const double> values) {
    setConstants(_fragmentConstants, values);
    return *this;
}

// Keeps the pointer, not a copy, so the texture must outlive the runs that sample it. Null unbinds
// the sampler. The index is checked by at, and a negative one becomes a huge size_t that fails the
// same check.
ShaderVM& ShaderVM::setTexture(int32_t sampler, const ShaderVMTexture* texture) {
    _textures.at(static_cast<size_t>(sampler)) = texture;
    return *this;
}

// The first amount applies to computed results, the second to texture samples. Zero leaves that
// kind of result exact.
ShaderVM& ShaderVM::setResultPerturbation(double computed, double sampled) {
    _computedPerturbation = computed;
    _sampledPerturbation = sampled;
    return *this;
}

ShaderVM::VertexOutput ShaderVM::runVertex(const Registers& attributes) const {
    Lane lane;
    lane.input = attributes;
    execute({_vertex, _vertexConstants}, std::span<Lane>(&lane, 1));
    return {lane.output, lane.varyings};
}

ShaderVM::FragmentOutput ShaderVM::runFragment(const Registers& varyings) const {
    Lane lane;
    lane.input = varyings;
    // With a single lane there are no neighbours, so texture sampling gets zero derivatives.
    execute({_fragment, _fragmentConstants}, std::span<Lane>(&lane, 1));
    return {lane.output, lane.killed};
}

// Lane order matters: lane 1 must be the neighbour of lane 0 in x and lane 2 its neighbour in y,
// because executeTex subtracts lane 0 from each.
std::array<ShaderVM::FragmentOutput, ShaderVM::QUAD> ShaderVM::runFragmentQuad(
    const std::array<Registers, QUAD>& varyings) const {
    std::array<Lane, QUAD> lanes;
    for (size_t i = 0; i < QUAD; ++i) lanes[i].input = varyings[i];
    execute({_fragment, _fragmentConstants}, lanes);
    std::array<FragmentOutput, QUAD> outputs;
    for (size_t i = 0; i < QUAD; ++i) outputs[i] = {lanes[i].output, lanes[i].killed};
    return outputs;
}

void ShaderVM::execute(const Stage& stage, std::span<Lane> lanes) const {
    const std::vector<ShaderInstruction>& instructions = stage.program.instructions();
    // Instructions form the outer loop and lanes the inner one. A texture instruction needs the
    // coordinates of the whole quad at the same point of the program, which running the lanes one
    // after another could not supply.
    for (size_t n = 0; n < instructions.size(); ++n) {
        const ShaderInstruction& instruction = instructions[n];
        if (instruction.opcode() == Opcode::Tex) {
            executeTex(instruction, n, stage, lanes);
            continue;
        }
        for (Lane& lane : lanes) {
            // Once set, the flag stays set. A killed lane keeps running, so its neighbours can
            // still take derivatives from it, and the caller decides what to do with its output.
            // NaN is not below zero and does not kill.
            if (instruction.opcode() == Opcode::Kil)
                lane.killed = lane.killed || read(stage, lane, instruction.sources[0])[0] < 0.0;
            else
                write(lane, instruction,
                      perturbed(compute(instruction, stage, lane), n, _computedPerturbation));
        }
    }
}

// A factor between 1 - relative and 1 + relative that differs from instruction to instruction and
// from lane to lane, so that terms that cancel exactly in exact arithmetic no longer do.
ShaderVector ShaderVM::perturbed(ShaderVector value, size_t instruction, double relative) {
    if (relative == 0) return value;
    for (size_t c = 0; c < 4; ++c) {
        // The factor depends on instruction index and component alone, so repeated runs agree and
        // the lanes of a quad are scaled alike. Component y of instruction 2 hashes 2 * 4 + 1 + 1
        // = 10.
        const uint32_t hash = static_cast<uint32_t>(instruction * 4 + c + 1) * 0x9E3779B9u;
        // The shifted hash is below 2^24, so the magnitude lies from 0.5 up to but not including
        // 1, and the factor never falls close to 1. With relative 0.01 it is about 0.99 to 0.995
        // or 1.005 to 1.01. Bit 7, which the shift drops, picks the sign.
        const double magnitude = 0.5 + 0.5 * static_cast<double>(hash >> 8) / double(1u << 24);
        value[c] *= 1 + ((hash & 0x80) ? relative : -relative) * magnitude;
    }
    return value;
}

void ShaderVM::executeTex(const ShaderInstruction& instruction, size_t index, const Stage& stage,
                          std::span<Lane> lanes) const {
    // All coordinates are read before any lane is written, since the destination may be the
    // coordinate register itself. The array holds QUAD entries, so no more lanes than that may be
    // passed.
    std::array<ShaderVector, QUAD> coords{};
    for (size_t i = 0; i < lanes.size(); ++i) coords[i] = read(stage, lanes[i], instruction.sources[0]);
    // Coarse derivatives, one pair for the whole quad.
    const bool quad = lanes.size() == QUAD;
    // Coordinates of 0.25 in lane 0 and 0.5 in lane 1 give a ddx of 0.25, which lane 3 uses as
    // well.
    const ShaderVector ddx = quad ? subtract(coords[1], coords[0]) : ShaderVector{};
    const ShaderVector ddy = quad ? subtract(coords[2], coords[0]) : ShaderVector{};
    const ShaderVMTexture* texture = _textures[instruction.sampler.number];
    for (size_t i = 0; i < lanes.size(); ++i) {
        // An unbound sampler, or a 2D texture where the instruction expects a cube or the reverse,
        // yields opaque black and raises no error.
        const bool matches = texture != nullptr &&
                             texture->isCube() == (instruction.sampler.dimension == SamplerDimension::Cube);
        const ShaderVector texel =
            matches ? texture->sample(coords[i], ddx, ddy, instruction.sampler) : ShaderVector{0, 0, 0, 1};
        write(lanes[i], instruction, perturbed(texel, index, _sampledPerturbation));
    }
}

ShaderVector ShaderVM::compute(const ShaderInstruction& instruction, const Stage& stage,
                               const Lane& lane) const {
    const ShaderVector a = read(stage, lane, instruction.sources[0]);
    // Reads the second source only when called, so single-source instructions never touch that
    // token. With constant 4 as second source, row(2) reads constant 6.
    const auto row = [&](int32_t r) { return read(stage, lane, instruction.sources[1], r); };
    switch (instruction.opcode()) {
    case Opcode::Nrm: return normalise(a);
    case Opcode::Crs: return cross(a, row(0));
    // Dot products fill all four components, so the result arrives whichever component the write
    // mask selects.
    case Opcode::Dp3: return splat(dot3(a, row(0)));
    case Opcode::Dp4: return splat(dot4(a, row(0)));
    case Opcode::M33: return {dot3(a, row(0)), dot3(a, row(1)), dot3(a, row(2)), 0};
    case Opcode::M34: return {dot4(a, row(0)), dot4(a, row(1)), dot4(a, row(2)), 0};
    case Opcode::M44: return {dot4(a, row(0)), dot4(a, row(1)), dot4(a, row(2)), dot4(a, row(3))};
    default:
        return elementwise(instruction.opcode(), a, instruction.info->sources == 2 ? row(0) : ShaderVector{});
    }
}

ShaderVector ShaderVM::read(const Stage& stage, const Lane& lane, const SourceToken& source,
                            int32_t row) const {
    int32_t number = source.number + row;
    if (source.indirect) {
        // For an indirect source, source.number is the index register; the register to read is
        // worked out from its contents.
        const double index = registerAt(stage, lane, source.indexType, source.number)[source.indexComponent];
        // An index of 2.7 with offset 5 and row 1 gives 2 + 5 + 1 = 8.
        const double at = std::floor(index) + source.indirectOffset + row;
        const auto last = static_cast<double>(stage.constants.size() - 1);
        // Clamping happens in double, before the cast, because converting an out-of-range double
        // to an integer is undefined. Negative results and NaN both fail the comparison and read
        // register 0; large ones read the last constant.
        number = at >= 0.0 ? static_cast<int32_t>(std::min(at, last)) : 0;
    }
    const ShaderVector& value = registerAt(stage, lane, source.type, number);
    return {value[source.component(0)], value[source.component(1)], value[source.component(2)],
            value[source.component(3)]};
}

// The number is not checked here, so it must already lie inside the register file. The reference
// points into the lane or the constants, and read copies the components out before anything is
// written.
const ShaderVector& ShaderVM::registerAt(const Stage& stage, const Lane& lane, RegisterType type,
                                         int32_t number) const {
    const auto n = static_cast<size_t>(number);
    switch (type) {
    case RegisterType::Constant: return stage.constants[n];
    case RegisterType::Temporary: return lane.temporaries[n];
    default: return lane.input[n]; // attributes in a vertex program, varyings in a fragment program
    }
}

void ShaderVM::write(Lane& lane, const ShaderInstruction& instruction, const ShaderVector& value) {
    const DestinationToken& destination = instruction.destination;
    // There is one output register, so the destination number is ignored for it.
    ShaderVector& target = destination.type == RegisterType::Output    ? lane.output
                           : destination.type == RegisterType::Varying ? lane.varyings[destination.number]
                                                                       : lane.temporaries[destination.number];
    // A component changes only if the instruction asks for it and the opcode produces it: write
    // mask 15 with result mask 7 leaves w as it was.
    const int32_t mask = destination.writeMask & instruction.info->resultMask;
    for (size_t c = 0; c < 4; ++c) {
        // Components keep their places: mask y w stores value[1] and value[3], not the first two
        // values.
        if (mask & (1 << c)) target[c] = value[c];
    }
}
