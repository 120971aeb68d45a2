/*
 * Builds random vertex and fragment programs, with inputs and the colours ShaderVM computes for
 * them, as cases to compare another shader implementation against. next() draws inputs and
 * samplers, grows the vertex program, then the fragment program on top of it, and runs the
 * finished pair. Each random instruction passes through tryAdd(), which executes it on every cell
 * and refuses it where small rounding differences could show in the result. Inputs and samplers
 * therefore have to exist before generation. The random engine and the coverage counts carry over
 * from one case to the next.
 */
#include "gles/DifferentialGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderRegisterReference.h"
#include "platform/gpu/GpuTypes.h"

using namespace platform;

namespace {

using Values = std::vector<ShaderVector>;
// Generated programs write varyings 0 to 3 only, so this one is free to carry a probed value out
// of a vertex program.
constexpr int32_t PROBE_VARYING = 7;
// Random sources stay below register 26, because generateFragment() overwrites these two after the
// other instructions have been accepted.
constexpr int32_t SCALE_CONSTANT = 26, HALF_CONSTANT = 27;
constexpr int32_t INDEX_CONSTANTS = 120; // vc120..127 hold index-friendly values
// Results are scaled by their largest magnitude over the cells, but at least this one.
constexpr double RESULT_FLOOR = 1e-3;
// A result kept moves by at most STABILITY of that scale when every computed lane is moved by
// COMPUTED_PERTURBATION (some 16 float steps) and every texture lookup by SAMPLED_PERTURBATION
// (a step of 16-bit floats: samplers default to low precision, and llvmpipe returns lookups so).
// The GPU's rounding then stays well inside the tolerance.
constexpr double COMPUTED_PERTURBATION = 1.0 / (1 << 20);
constexpr double SAMPLED_PERTURBATION = 1.0 / (1 << 11);
constexpr double STABILITY = 4e-3;

// Maps an opcode to the assembler call that begins it, and is also the pool random instructions
// are drawn from. An opcode added here is generated at once, so conditioned() needs a case for it
// if it has steep or undefined spots. The map's order feeds the draw, so a change also alters what
// a seed produces.
const std::map<Opcode, ShaderAssembler& (ShaderAssembler::*)()> OPEN = {
    {Opcode::Mov, &ShaderAssembler::mov}, {Opcode::Add, &ShaderAssembler::add},
    {Opcode::Sub, &ShaderAssembler::sub}, {Opcode::Mul, &ShaderAssembler::mul},
    {Opcode::Div, &ShaderAssembler::div}, {Opcode::Rcp, &ShaderAssembler::rcp},
    {Opcode::Min, &ShaderAssembler::min}, {Opcode::Max, &ShaderAssembler::max},
    {Opcode::Frc, &ShaderAssembler::frc}, {Opcode::Sqt, &ShaderAssembler::sqt},
    {Opcode::Rsq, &ShaderAssembler::rsq}, {Opcode::Pow, &ShaderAssembler::pow},
    {Opcode::Log, &ShaderAssembler::log}, {Opcode::Exp, &ShaderAssembler::exp},
    {Opcode::Nrm, &ShaderAssembler::nrm}, {Opcode::Sin, &ShaderAssembler::sin},
    {Opcode::Cos, &ShaderAssembler::cos}, {Opcode::Crs, &ShaderAssembler::crs},
    {Opcode::Dp3, &ShaderAssembler::dp3}, {Opcode::Dp4, &ShaderAssembler::dp4},
    {Opcode::Abs, &ShaderAssembler::abs}, {Opcode::Neg, &ShaderAssembler::neg},
    {Opcode::Sat, &ShaderAssembler::sat}, {Opcode::M33, &ShaderAssembler::m33},
    {Opcode::M44, &ShaderAssembler::m44}, {Opcode::M34, &ShaderAssembler::m34},
    {Opcode::Kil, &ShaderAssembler::kil}, {Opcode::Tex, &ShaderAssembler::tex},
    {Opcode::Sge, &ShaderAssembler::sge}, {Opcode::Slt, &ShaderAssembler::slt},
    {Opcode::Seq, &ShaderAssembler::seq}, {Opcode::Sne, &ShaderAssembler::sne},
};

// Rounds to 32-bit precision and widens again, so the VM starts from a value a float can hold
// exactly.
double asFloat(double v) { return static_cast<float>(v); }

// Ranges from 0 to 0.5; 2.95 gives about 0.05. Small results mark values that rounding could push
// across a whole number.
double distanceToInteger(double v) { return std::abs(v - std::round(v)); }

bool bounded(double v) { return std::isfinite(v) && std::abs(v) <= 1000.0; }

// Whether pred holds for the given lanes of every cell.
bool all(const Values& values, uint32_t lanes, const std::function<bool(double)>& pred) {
    // Bit 0 of `lanes` stands for x and bit 3 for w. With no cells the answer is true, which lets
    // instructions without indirect sources pass the index check.
    for (const ShaderVector& v : values) {
        for (size_t lane = 0; lane < 4; ++lane) {
            if ((lanes & (1u << lane)) && !pred(v[lane])) return false;
        }
    }
    return true;
}

// Whether every lane of `lanes` moved by at most STABILITY of its scale over the cells.
bool stable(const Values& exact, const Values& moved, uint32_t lanes) {
    for (size_t lane = 0; lane < 4; ++lane) {
        if (!(lanes & (1u << lane))) continue;
        double scale = RESULT_FLOOR, shift = 0;
        for (size_t cell = 0; cell < exact.size(); ++cell) {
            scale = std::max(scale, std::abs(exact[cell][lane]));
            shift = std::max(shift, std::abs(moved[cell][lane] - exact[cell][lane]));
        }
        // Measured against the lane's own peak: at 0.5 it may shift by 0.002, while a lane of
        // zeros is held to RESULT_FLOOR and may shift by 0.000004.
        if (!(shift <= STABILITY * scale)) return false;
    }
    return true;
}

bool apart(const Values& a, const Values& b, uint32_t lanes, double margin) {
    for (size_t cell = 0; cell < a.size(); ++cell) {
        for (size_t lane = 0; lane < 4; ++lane) {
            // Written as a negated >= so that a NaN difference counts as too close.
            if ((lanes & (1u << lane)) && !(std::abs(a[cell][lane] - b[cell][lane]) >= margin)) return false;
        }
    }
    return true;
}

// Input lanes an instruction reads of its (swizzled) sources.
uint32_t inputLanes(const DifferentialGenerator::Instruction& i) {
    // The bits are lanes: 7 is xyz, 15 is xyzw and 1 is x. These opcodes read a fixed set whatever
    // their write mask says.
    switch (i.opcode) {
    case Opcode::Dp3:
    case Opcode::Crs:
    case Opcode::Nrm:
    case Opcode::M33: return 7;
    case Opcode::Dp4:
    case Opcode::M44:
    case Opcode::M34: return 15;
    case Opcode::Kil: return 1;
    // A cube lookup takes a direction of three components, a 2D lookup two coordinates.
    case Opcode::Tex: return i.sampler.dimension == SamplerDimension::Cube ? 7 : 3;
    // The remaining opcodes work lane by lane and read just the lanes they write.
    default: return static_cast<uint32_t>(i.mask);
    }
}

} // namespace

// Holds plain pointers to the textures, which have to outlive the generator; an entry may be null.
// How the distributions turn random bits into numbers is left to the standard library, so a seed
// is only sure to repeat its cases with the same one.
DifferentialGenerator::DifferentialGenerator(uint32_t seed,
                                             const std::array<const ShaderVMTexture*, 3>& textures)
    : _random(seed), _textures(textures) {}

// Both ends are included, and low must not exceed high.
int32_t DifferentialGenerator::uniform(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(_random);
}

double DifferentialGenerator::real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(_random);
}

// Uses up one random number whatever the outcome, so an added call changes everything drawn after
// it for the same seed.
bool DifferentialGenerator::chance(double p) { return real(0, 1) < p; }

// The order matters: probing runs candidates on the inputs, random lookups copy a sampler, and
// fragment candidates run behind the assembled vertex program.
DifferentialCase DifferentialGenerator::next() {
    DifferentialCase c;
    makeInputs(c);
    for (size_t n = 0; n < _samplers.size(); ++n) {
        SamplerToken& s = _samplers[n];
        s.number = static_cast<uint16_t>(n);
        // Samplers 0 and 1 are 2D and sampler 2 is the cube, so the texture passed at index 2 has
        // to fit.
        s.dimension = n == 2 ? SamplerDimension::Cube : SamplerDimension::Texture2D;
        s.wrap = static_cast<SamplerWrap>(uniform(0, 1));
        s.mip = static_cast<SamplerMip>(uniform(0, 2));
        // llvmpipe filters 8-bit textures in 8-bit steps, an error later instructions may
        // amplify past any tolerance; linear filtering is compared in GlesSamplingTest instead.
        s.filter = n == 2 ? static_cast<SamplerFilter>(uniform(0, 1)) : SamplerFilter::Nearest;
    }
    const Program vertex = generateVertex(c);
    c.vertex = assemble(ShaderStage::Vertex, vertex);
    const Program fragment = generateFragment(c, c.vertex);
    c.fragment = assemble(ShaderStage::Fragment, fragment);
    // Only the finished programs are counted, not the refused candidates.
    record(ShaderStage::Vertex, vertex);
    record(ShaderStage::Fragment, fragment);

    // Built only now, because generateFragment() has just stored the scale and offset constants in
    // the case.
    const ShaderVM vm = makeVM(c.vertex, c.fragment, c);
    for (size_t cell = 0; cell < DifferentialCase::CELLS; ++cell)
        c.expected[cell] = vm.runFragment(vm.runVertex(c.attributes[cell]).varyings);
    return c;
}

void DifferentialGenerator::makeInputs(DifferentialCase& c) {
    // Values such as 7.35 stay 0.2 away from a whole number, well clear of the 0.05 that
    // conditioned() asks of an index. The whole part is at most 24; with the largest offset of 100
    // and 3 more for a fourth matrix row the sum is 127, the last of the index constants.
    const auto indexFriendly = [&] { return asFloat(uniform(0, 24) + real(0.2, 0.8)); };
    for (ShaderVM::Registers& cell : c.attributes) {
        // Register 0 is not filled here: it holds the corner position, which programs only copy
        // out.
        for (size_t lane = 0; lane < 4; ++lane) cell[1][lane] = asFloat(real(-2, 2));
        cell[2] = {asFloat(real(-2, 2)), asFloat(real(-2, 2)), asFloat(real(-2, 2)), 1};
        // Only x and y can serve as an index; z and w are whole numbers and would be refused.
        cell[3] = {indexFriendly(), indexFriendly(), 0, 1};
        // Attributes without a vertex buffer read GL's generic default.
        for (size_t n = 4; n < cell.size(); ++n) cell[n] = {0, 0, 0, 1};
    }
    c.vertexConstants.resize(GpuLimits::VERTEX_CONSTANT_REGISTERS * 4);
    // The array is flat with four values to a register, so the index-friendly part begins at
    // element 480.
    for (size_t i = 0; i < c.vertexConstants.size(); ++i)
        c.vertexConstants[i] = i / 4 >= INDEX_CONSTANTS ? indexFriendly() : asFloat(real(-2, 2));
    c.fragmentConstants.resize(GpuLimits::FRAGMENT_CONSTANT_REGISTERS * 4);
    for (double& v : c.fragmentConstants) v = asFloat(real(-2, 2));
}

DifferentialGenerator::Program DifferentialGenerator::generateVertex(const DifferentialCase& c) {
    Program program;
    const int32_t length = uniform(3, 12);
    // Candidates can be refused, so the tries are capped and the program may end up shorter than
    // `length`. The empty last argument is the vertex bytecode, which run() ignores in the vertex
    // stage.
    for (int32_t tries = 0; static_cast<int32_t>(program.size()) < length && tries < 200; ++tries)
        tryAdd(program, randomInstruction(ShaderStage::Vertex, program), c, ShaderStage::Vertex, {});
    // Random instructions may not have written every varying, so each of the four gets a copy of
    // some lanes here, which gives the fragment program values to read. A varying is left as it is
    // if 50 tries are all refused.
    for (int32_t n = 0; n < 4; ++n) {
        for (int32_t tries = 0; tries < 50; ++tries) {
            Instruction mov;
            mov.destinationType = RegisterType::Varying;
            mov.destinationNumber = n;
            mov.mask = uniform(1, 15);
            mov.a = writtenTemporary(program, RegisterType::Attribute);
            mov.a.swizzle = uniform(0, 255);
            if (tryAdd(program, mov, c, ShaderStage::Vertex, {})) break;
        }
    }
    // The corner position goes out unchanged and is appended directly, without a check by
    // tryAdd().
    Instruction position;
    position.destinationType = RegisterType::Output;
    position.a = {RegisterType::Attribute, 0};
    program.push_back(position);
    return program;
}

// Takes the case by mutable reference because it stores the scale and offset of the result in its
// fragment constants.
DifferentialGenerator::Program DifferentialGenerator::generateFragment(DifferentialCase& c,
                                                                       const std::vector<uint8_t>& vertex) {
    Program program;
    const int32_t length = uniform(2, 10);
    for (int32_t tries = 0; static_cast<int32_t>(program.size()) < length && tries < 200; ++tries)
        tryAdd(program, randomInstruction(ShaderStage::Fragment, program), c, ShaderStage::Fragment, vertex);
    // The result: a sum of two registers, scaled into the displayable range.
    Instruction sum;
    sum.opcode = Opcode::Add;
    // Random instructions write temporaries 0 to 6, so register 7 is free for the result.
    sum.destinationNumber = 7;
    for (int32_t tries = 0; tries < 100; ++tries) {
        sum.a = writtenTemporary(program, RegisterType::Varying);
        sum.b = writtenTemporary(program, RegisterType::Varying);
        sum.a.swizzle = uniform(0, 255);
        if (tryAdd(program, sum, c, ShaderStage::Fragment, vertex)) break;
    }
    // The peak of each lane can only be measured once the program is complete, so the scale is
    // derived here.
    const Values result = probe(ShaderStage::Fragment, program, {RegisterType::Temporary, 7}, c, vertex);
    const auto fragmentConstants = c.fragmentConstants.begin();
    for (size_t lane = 0; lane < 4; ++lane) {
        double largest = RESULT_FLOOR;
        for (const ShaderVector& v : result) largest = std::max(largest, std::abs(v[lane]));
        // With a peak of 3 the factor is 0.15, which brings the lane into -0.45 to 0.45, and
        // adding 0.5 gives 0.05 to 0.95. RESULT_FLOOR keeps the divisor above zero and the factor
        // at 450 or less.
        fragmentConstants[SCALE_CONSTANT * 4 + static_cast<int32_t>(lane)] = asFloat(0.45 / largest);
        fragmentConstants[HALF_CONSTANT * 4 + static_cast<int32_t>(lane)] = 0.5;
    }
    const Source t7{RegisterType::Temporary, 7};
    program.push_back(
        {Opcode::Mul, RegisterType::Temporary, 7, 15, t7, {RegisterType::Constant, SCALE_CONSTANT}, {}});
    program.push_back(
        {Opcode::Add, RegisterType::Temporary, 7, 15, t7, {RegisterType::Constant, HALF_CONSTANT}, {}});
    // The scaled values already lie within 0 and 1, so saturating does not clip them.
    program.push_back({Opcode::Sat, RegisterType::Output, 0, 15, t7, {}, {}});
    return program;
}

DifferentialGenerator::Source DifferentialGenerator::writtenTemporary(const Program& program,
                                                                      RegisterType fallbackType) {
    // A register written twice is listed twice and so is picked more often. The write masks are
    // not looked at: some lanes of a listed register may never have been written.
    std::vector<int32_t> written;
    for (const Instruction& i : program) {
        if (i.opcode != Opcode::Kil && i.destinationType == RegisterType::Temporary)
            written.push_back(i.destinationNumber);
    }
    // One time in five the fallback is used even when temporaries exist. Attributes start at 1
    // because 0 is the corner position. The swizzle 0xE4, binary 11 10 01 00, keeps x, y, z and w
    // in place.
    if (written.empty() || chance(0.2))
        return {fallbackType, fallbackType == RegisterType::Attribute ? uniform(1, 3) : uniform(0, 3), 0xE4};
    return {RegisterType::Temporary,
            written[static_cast<size_t>(uniform(0, static_cast<int32_t>(written.size()) - 1))], 0xE4};
}

DifferentialGenerator::Instruction DifferentialGenerator::randomInstruction(ShaderStage stage,
                                                                            const Program& program) {
    // Built once and used for both stages; Kil and Tex are left out because only fragment programs
    // may hold them, and they are drawn separately below.
    static const std::vector<Opcode> vertexOpcodes = [] {
        std::vector<Opcode> list;
        for (const auto& [opcode, open] : OPEN) {
            if (opcode != Opcode::Kil && opcode != Opcode::Tex) list.push_back(opcode);
        }
        return list;
    }();
    const bool fragment = stage == ShaderStage::Fragment;
    Instruction i;
    // Of the fragment instructions, 9% come out as lookups, 6% as Kil and 85% as the rest.
    if (fragment && chance(0.15))
        i.opcode = chance(0.6) ? Opcode::Tex : Opcode::Kil;
    else
        i.opcode =
            vertexOpcodes[static_cast<size_t>(uniform(0, static_cast<int32_t>(vertexOpcodes.size()) - 1))];
    const OpcodeInfo& info = *ShaderBytecode::findOpcode(static_cast<uint32_t>(i.opcode));
    i.destinationType = !fragment && chance(0.2) ? RegisterType::Varying : RegisterType::Temporary;
    i.destinationNumber = i.destinationType == RegisterType::Varying ? uniform(0, 3) : uniform(0, 6);
    // Starts at 1, so an instruction writes at least one lane.
    i.mask = uniform(1, 15);
    i.a = randomSource(stage, program, 1);
    if (i.opcode == Opcode::Tex) {
        i.sampler = _samplers[static_cast<size_t>(uniform(0, 2))];
        i.sampler.lodBias = static_cast<int8_t>(uniform(-16, 16));
    } else if (info.sources == 2) {
        // A matrix operand spans several registers in a row; the count is passed on so that the
        // choice leaves room for them.
        i.b = randomSource(stage, program, info.matrixRows);
    }
    return i;
}

DifferentialGenerator::Source DifferentialGenerator::randomSource(ShaderStage stage, const Program& program,
                                                                  int32_t rows) {
    Source s;
    const bool vertex = stage == ShaderStage::Vertex;
    const double pick = real(0, 1);
    if (pick < 0.5) {
        s = writtenTemporary(program, vertex ? RegisterType::Attribute : RegisterType::Varying);
        // Leaves room for the rows: register 6 with four rows becomes 4 and covers 4 to 7.
        s.number = std::min(s.number, 8 - rows);
    } else if (pick < 0.75 && !(vertex && rows == 4)) {
        // Attribute 0 is the corner position, not constant over a cell: programs only copy it out.
        s.type = vertex ? RegisterType::Attribute : RegisterType::Varying;
        // Three rows leave only attribute 1, covering 1 to 3. Four rows would make the range 1 to
        // 0, which is why the condition above sends vertex matrices of that size to the constants.
        s.number = vertex ? uniform(1, 4 - rows) : uniform(0, 4 - rows);
    } else {
        s.type = RegisterType::Constant;
        // Direct reads stay below the index constants in the vertex stage and below the scale
        // constant in the fragment stage.
        const int32_t registers = vertex ? 120 : SCALE_CONSTANT;
        s.number = uniform(0, registers - rows);
        if (vertex && chance(0.4)) {
            // From here on `number` and `indexType` name the register that holds the index, while
            // `offset` is added to the index to reach the constant.
            s.indirect = true;
            s.indexComponent = uniform(0, 3);
            s.offset = uniform(0, 100);
            const int32_t kind = uniform(0, 2);
            if (kind == 0) {
                s.indexType = RegisterType::Attribute;
                s.number = 3;
                // Only x and y of attribute 3 hold index-friendly values.
                s.indexComponent = uniform(0, 1);
            } else if (kind == 1) {
                s.indexType = RegisterType::Constant;
                s.number = uniform(INDEX_CONSTANTS, 127);
            } else {
                // A computed index can hold anything; conditioned() refuses the candidate if it
                // lies too near a whole number.
                const Source t = writtenTemporary(program, RegisterType::Attribute);
                s.indexType = t.type;
                s.number = t.number;
            }
        }
    }
    const double form = real(0, 1);
    // 40% take any swizzle, 30% the identity and 30% repeat one lane: 0x55 times 2 is 0xAA, which
    // selects z four times.
    s.swizzle = form < 0.4 ? uniform(0, 255) : form < 0.7 ? 0xE4 : 0x55 * uniform(0, 3);
    return s;
}

// Appends the candidate and returns true only if its operands, indices and result pass on every
// cell; otherwise the program is left untouched. Each call assembles and runs the program several
// times, which makes this the costly part of generation.
bool DifferentialGenerator::tryAdd(Program& program, const Instruction& candidate, const DifferentialCase& c,
                                   ShaderStage stage, const std::vector<uint8_t>& vertex) {
    const OpcodeInfo& info = *ShaderBytecode::findOpcode(static_cast<uint32_t>(candidate.opcode));
    const Values a = probe(stage, program, candidate.a, c, vertex);
    std::vector<Values> rows;
    if (info.sources == 2 && candidate.opcode != Opcode::Tex) {
        for (int32_t r = 0; r < info.matrixRows; ++r) {
            // A row is the next register: for an indirect source the offset moves on, since
            // `number` names the index register and has to stay.
            Source row = candidate.b;
            (row.indirect ? row.offset : row.number) += r;
            rows.push_back(probe(stage, program, row, c, vertex));
        }
    }
    Values index;
    for (const Source* s : {&candidate.a, &candidate.b}) {
        if (s->indirect) {
            // Repeating the index lane puts it in x, so conditioned() needs to test lane 0 only.
            const Values v =
                probe(stage, program, {s->indexType, s->number, 0x55 * s->indexComponent}, c, vertex);
            index.insert(index.end(), v.begin(), v.end());
        }
    }
    const Values result = probeDestination(stage, program, candidate, c, vertex, false);
    // Checked before the perturbed run, which is wasted on a candidate that fails here.
    if (!conditioned(candidate, a, rows, index, result)) return false;
    // Exact arithmetic can cancel terms to an exact zero (a dot product of a vector with a cross
    // product of it) where the GPU's rounding leaves noise that the scaling magnifies; terms of
    // lookups at low precision that nearly cancel magnify their rounding alike.
    const uint32_t written = static_cast<uint32_t>(candidate.mask) & info.resultMask;
    // Kil has no destination and gives an empty result, so there is nothing to compare.
    if (!result.empty() &&
        !stable(result, probeDestination(stage, program, candidate, c, vertex, true), written))
        return false;
    program.push_back(candidate);
    return true;
}

bool DifferentialGenerator::conditioned(const Instruction& i, const Values& a,
                                        const std::vector<Values>& rows, const Values& index,
                                        const Values& result) const {
    const uint32_t lanes = inputLanes(i);
    // An index of 6.97 is refused, since a small error could make it address the next constant.
    if (!all(a, lanes, bounded) || !all(index, 1, [](double v) { return distanceToInteger(v) >= 0.05; }))
        return false;
    for (const Values& row : rows) {
        if (!all(row, lanes, bounded)) return false;
    }
    // Opcodes with one source never look at b; pointing it at a merely keeps the reference valid.
    const Values& b = rows.empty() ? a : rows[0];
    const auto at = [](double least) { return [least](double v) { return v >= least; }; };
    switch (i.opcode) {
    case Opcode::Div:
        // Near zero a tiny change of the divisor swings the quotient, so divisors under 0.1 are
        // refused.
        if (!all(b, lanes, [](double v) { return std::abs(v) >= 0.1; })) return false;
        break;
    case Opcode::Rcp:
        if (!all(a, lanes, [](double v) { return std::abs(v) >= 0.1; })) return false;
        break;
    case Opcode::Frc:
        // At a whole number the fraction jumps between 0 and almost 1. The limit of 50 also bounds
        // the absolute rounding error, which grows with the input.
        if (!all(a, lanes, [](double v) { return std::abs(v) <= 50 && distanceToInteger(v) >= 0.01; }))
            return false;
        break;
    case Opcode::Sqt:
    case Opcode::Log:
        // Both curves turn steep towards zero, and the logarithm has no finite value there.
        if (!all(a, lanes, at(0.01))) return false;
        break;
    case Opcode::Rsq:
        if (!all(a, lanes, at(0.05))) return false;
        break;
    case Opcode::Exp:
        if (!all(a, lanes, [](double v) { return std::abs(v) <= 6; })) return false;
        break;
    case Opcode::Pow:
        // These limits still admit 0.05 to the power -3, which is 8000; the bound on the result at
        // the end refuses it.
        if (!all(a, lanes, at(0.05)) || !all(b, lanes, [](double v) { return std::abs(v) <= 3; }))
            return false;
        break;
    case Opcode::Sin:
    case Opcode::Cos:
        if (!all(a, lanes, [](double v) { return std::abs(v) <= 20; })) return false;
        break;
    case Opcode::Nrm:
        // Normalising divides by the length of xyz, so short vectors are refused whichever lanes
        // are written.
        for (const ShaderVector& v : a) {
            if (std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) < 0.1) return false;
        }
        break;
    case Opcode::Sge:
    case Opcode::Slt:
    case Opcode::Seq:
    case Opcode::Sne:
        // These opcodes return 0 or 1, and near equality rounding would decide which. For Seq and
        // Sne this leaves only operands that differ.
        if (!apart(a, b, lanes, 0.01)) return false;
        break;
    // The sign decides whether the fragment is dropped, so values near zero are refused. It
    // returns here because there is no result to test.
    case Opcode::Kil: return all(a, 1, [](double v) { return std::abs(v) >= 0.01; });
    case Opcode::Tex: {
        if (!all(a, lanes, [](double v) { return std::abs(v) <= 4; })) return false;
        const ShaderVMTexture* texture = _textures[i.sampler.number];
        // Nearest filtering jumps at texel borders. With a width of 8, a coordinate of 0.251 lands
        // at 2.008, only 0.008 from a border, and is refused.
        if (texture != nullptr && i.sampler.filter == SamplerFilter::Nearest) {
            for (const ShaderVector& v : a) {
                if (distanceToInteger(v[0] * texture->width()) < 0.02 ||
                    distanceToInteger(v[1] * texture->height()) < 0.02)
                    return false;
            }
        }
        break;
    }
    default: break;
    }
    // Only lanes the instruction writes are tested; the others keep what the register held before.
    return all(result,
               static_cast<uint32_t>(i.mask) &
                   ShaderBytecode::findOpcode(static_cast<uint32_t>(i.opcode))->resultMask,
               bounded);
}

// Runs the program with one more move at its end that exports `source`, and returns that value for
// each cell. The program is taken by value, so the caller's copy does not gain the move.
DifferentialGenerator::Values DifferentialGenerator::probe(ShaderStage stage, Program program,
                                                           const Source& source, const DifferentialCase& c,
                                                           const std::vector<uint8_t>& vertex,
                                                           bool perturbed) const {
    Instruction mov;
    mov.destinationType = stage == ShaderStage::Vertex ? RegisterType::Varying : RegisterType::Output;
    mov.destinationNumber = stage == ShaderStage::Vertex ? PROBE_VARYING : 0;
    mov.a = source;
    program.push_back(mov);
    return run(stage, program, c, vertex, PROBE_VARYING, perturbed);
}

DifferentialGenerator::Values DifferentialGenerator::probeDestination(ShaderStage stage, Program program,
                                                                      const Instruction& i,
                                                                      const DifferentialCase& c,
                                                                      const std::vector<uint8_t>& vertex,
                                                                      bool perturbed) const {
    // Callers take the empty list to mean that there is no destination to check.
    if (i.opcode == Opcode::Kil) return {};
    program.push_back(i);
    if (i.destinationType == RegisterType::Varying)
        return run(stage, program, c, vertex, i.destinationNumber, perturbed);
    // The -1 is never used as an index, since fragment runs return the colour instead of a
    // varying.
    if (i.destinationType == RegisterType::Output) return run(stage, program, c, vertex, -1, perturbed);
    return probe(stage, program, {RegisterType::Temporary, i.destinationNumber}, c, vertex, perturbed);
}

// Returns one vector per cell in the order of c.attributes, so an exact and a perturbed run can be
// compared index by index.
DifferentialGenerator::Values DifferentialGenerator::run(ShaderStage stage, const Program& program,
                                                         const DifferentialCase& c,
                                                         const std::vector<uint8_t>& vertex, int32_t varying,
                                                         bool perturbed) const {
    const bool vertexStage = stage == ShaderStage::Vertex;
    const std::vector<uint8_t> code = assemble(stage, program);
    // The VM takes a pair of programs. A vertex program is paired with an empty fragment program
    // that is never run, a fragment program with the finished vertex program whose varyings it
    // reads.
    ShaderVM vm =
        vertexStage ? makeVM(code, assemble(ShaderStage::Fragment, {}), c) : makeVM(vertex, code, c);
    if (perturbed) vm.setResultPerturbation(COMPUTED_PERTURBATION, SAMPLED_PERTURBATION);
    Values values;
    for (const ShaderVM::Registers& attributes : c.attributes) {
        const ShaderVM::VertexOutput out = vm.runVertex(attributes);
        values.push_back(vertexStage ? out.varyings[static_cast<size_t>(varying)]
                                     : vm.runFragment(out.varyings).color);
    }
    return values;
}

std::vector<uint8_t> DifferentialGenerator::assemble(ShaderStage stage, const Program& program) const {
    ShaderAssembler assembler(stage == ShaderStage::Fragment);
    const auto source = [&](const Source& s) {
        // For an indirect source the register type passed is that of the index, not of the
        // constant being read.
        if (s.indirect)
            assembler.indirectSource(s.indexComponent, static_cast<int32_t>(s.indexType), s.offset, s.number,
                                     s.swizzle);
        else
            assembler.source(static_cast<int32_t>(s.type), s.number, s.swizzle);
    };
    for (const Instruction& i : program) {
        (assembler.*OPEN.at(i.opcode))();
        // Kil is written without a destination: only its one source follows the opcode.
        if (i.opcode == Opcode::Kil) {
            assembler.ref(
                ShaderRegisterReference(static_cast<int32_t>(i.a.type), i.a.number, 15, i.a.swizzle));
            continue;
        }
        // The calls follow the instruction's layout: opcode, destination, first source, then the
        // sampler or second source.
        assembler.destiny(static_cast<int32_t>(i.destinationType), i.destinationNumber, i.mask);
        source(i.a);
        if (i.opcode == Opcode::Tex) {
            const SamplerToken& s = i.sampler;
            assembler.sampler(static_cast<int32_t>(s.dimension), static_cast<int32_t>(s.wrap),
                              static_cast<int32_t>(s.mip), static_cast<int32_t>(s.filter), s.number,
                              s.lodBias);
        } else if (ShaderBytecode::findOpcode(static_cast<uint32_t>(i.opcode))->sources == 2) {
            source(i.b);
        }
    }
    return assembler.flush();
}

ShaderVM DifferentialGenerator::makeVM(const std::vector<uint8_t>& vertex,
                                       const std::vector<uint8_t>& fragment,
                                       const DifferentialCase& c) const {
    ShaderVM vm(vertex, fragment);
    vm.setVertexConstants(c.vertexConstants).setFragmentConstants(c.fragmentConstants);
    for (size_t n = 0; n < _textures.size(); ++n) vm.setTexture(static_cast<int32_t>(n), _textures[n]);
    return vm;
}

// Adds to counts that go on over all cases, so a caller can see which forms have been generated.
void DifferentialGenerator::record(ShaderStage stage, const Program& program) {
    for (const Instruction& i : program) {
        ++_coverage.opcodes[{stage, i.opcode}];
        // Kil carries a random mask that is never assembled, so it is not counted.
        if (i.opcode != Opcode::Kil) ++_coverage.masks[static_cast<size_t>(i.mask)];
        // A lookup's second operand is its sampler, which has no swizzle to count.
        const bool twoSources = i.opcode != Opcode::Tex &&
                                ShaderBytecode::findOpcode(static_cast<uint32_t>(i.opcode))->sources == 2;
        for (const Source* s : {&i.a, &i.b}) {
            // An unused second source still holds default values, which would inflate the swizzle
            // counts.
            if (s == &i.b && !twoSources) continue;
            ++_coverage.swizzles[static_cast<size_t>(s->swizzle)];
            if (s->indirect) ++_coverage.indirect[{s->indexType, s->indexComponent}];
        }
    }
}
