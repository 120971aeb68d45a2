/*
 * Checks the bytes that the assembler's chained calls produce against hex written out by hand. An
 * instruction is 24 bytes: four for the opcode, four for the destination and two source tokens of
 * eight. Operand counts are checked when an instruction is closed, by opening the next one, by
 * flush or by toString, so the count tests build a wrong instruction first and wrap just the
 * closing call. The last test decodes a whole generated sequence and compares it step by step.
 */
#include "orvik/shader/ShaderAssembler.h"

#include <functional>

#include <gtest/gtest.h>

#include "orvik/shader/ShaderError.h"
#include "orvik/shader/ShaderParameters.h"
#include "orvik/shader/ShaderRegisterReference.h"
#include "shader/ShaderAssemblerBytes.h"

namespace {

using SA = ShaderAssembler;
using Ref = ShaderRegisterReference;

// Fails when nothing is thrown or the text differs. what() is a C string, but the std::string on
// the other side makes this a comparison of contents.
void expectShaderError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected the error \"" << message << "\"";
    } catch (const ShaderError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

TEST(ShaderAssemblerTest, HeaderNamesTheStage) {
    EXPECT_EQ(SA(false).flush(), hexBytes("a0 01 00 00 00 a1 00"));
    EXPECT_EQ(SA(true).flush(), hexBytes("a0 01 00 00 00 a1 01"));
}

TEST(ShaderAssemblerTest, ListingHasOneLineForTheHeaderAndOneLinePerInstruction) {
    SA fragment(true);
    fragment.mov().out().sourceTmp(0);
    EXPECT_EQ(fragment.toString(), "a0 01 00 00 00 a1 01\n"
                                   "00 00 00 00 00 00 0f 03 00 00 00 e4 02 00 00 00 00 00 00 00 00 00 00 00");

    SA vertex(false);
    // kil takes no destination, so ref fills its first source and bytes 4 to 7 stay zero. Opening
    // kil is also what closes the add.
    vertex.add().destinyTmp(1).sourceTmp(2).sourceConst(3).kil().ref(Ref::temp(1));
    EXPECT_EQ(vertex.toString(), "a0 01 00 00 00 a1 00\n"
                                 "01 00 00 00 01 00 0f 02 02 00 00 e4 02 00 00 00 03 00 00 e4 01 00 00 00\n"
                                 "27 00 00 00 00 00 00 00 01 00 00 e4 02 00 00 00 00 00 00 00 00 00 00 00");
}

struct InstructionCase {
    const char* name;
    std::function<void(SA&)> write;
    const char* bytes;
};

void PrintTo(const InstructionCase& testCase, std::ostream* os) { *os << testCase.name; }

class ShaderAssemblerInstructionTest : public testing::TestWithParam<InstructionCase> {};

TEST_P(ShaderAssemblerInstructionTest, WritesTheTokens) {
    SA assembler(true);
    GetParam().write(assembler);
    EXPECT_EQ(instructionBytes(assembler.flush()), hexBytes(GetParam().bytes));
}

// A destination is a register number (two bytes, low first), a mask and a type. A source is a
// number, an offset byte, a swizzle and a type, then three bytes that stay zero for a direct
// register. For an indirect one they hold the index register's type, its component and 80:
// indirectSource(2, 2, 5, 3) gives number 3, offset 5, type 1, index type 2 and component 2. Mask
// 0f means all four lanes, and swizzle e4 the order x, y, z, w.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ShaderAssemblerInstructionTest,
    testing::Values(
        InstructionCase{"KilTakesItsSourceThroughRefWithAZeroDestination",
                        [](SA& a) { a.kil().ref(Ref::temp(1, 15, 255)); },
                        "27 00 00 00  00 00 00 00  01 00 00 ff 02 00 00 00  00 00 00 00 00 00 00 00"},
        InstructionCase{"KilThroughSourceGetsTheSameZeroDestination",
                        [](SA& a) { a.kil().sourceTmp(1, 255); },
                        "27 00 00 00  00 00 00 00  01 00 00 ff 02 00 00 00  00 00 00 00 00 00 00 00"},
        InstructionCase{"IndirectSourceOnTheConstants",
                        [](SA& a) { a.mov().destinyTmp(1, SA::MASK_XZ).indirectSource(2, 2, 5, 3); },
                        "00 00 00 00  01 00 05 02  03 00 05 e4 01 02 02 80  00 00 00 00 00 00 00 00"},
        InstructionCase{"IndirectOffsetKeepsItsLowByte",
                        [](SA& a) { a.mov().out().indirectSource(3, 0, 0x1ff, 7, 27); },
                        "00 00 00 00  00 00 0f 03  07 00 ff 1b 01 00 03 80  00 00 00 00 00 00 00 00"},
        InstructionCase{"Sampler2dRepeatMipmapLinear",
                        [](SA& a) { a.tex().tmp(0).tmp(1).sampler2d(0, true, true, true); },
                        "28 00 00 00  00 00 0f 02  01 00 00 e4 02 00 00 00  00 00 00 00 05 00 10 11"},
        InstructionCase{"Sampler2dCompressedSetsTheFormatBit",
                        [](SA& a) { a.tex().tmp(0).tmp(1).sampler2d(0, true, true, true, 0, true); },
                        "28 00 00 00  00 00 0f 02  01 00 00 e4 02 00 00 00  00 00 00 00 05 01 10 11"},
        InstructionCase{"Sampler2dClampNoMipsNearestWithLodBias",
                        [](SA& a) { a.tex().tmp(0).tmp(1).sampler2d(2, false, false, false, 5); },
                        "28 00 00 00  00 00 0f 02  01 00 00 e4 02 00 00 00  02 00 05 00 05 00 00 00"},
        InstructionCase{"SamplerFieldByField",
                        [](SA& a) {
                            // The bias -1 is stored as the single byte ff. The cube dimension and
                            // the compressed flag share one byte, 10 and 01 giving 11.
                            a.tex()
                                .out()
                                .source(SA::REG_VARYING, 1)
                                .sampler(SA::DIMENSION_CUBE, SA::WRAP_REPEAT, SA::MIP_LINEAR,
                                         SA::FILTER_LINEAR, 3, -1, true);
                        },
                        "28 00 00 00  00 00 0f 03  01 00 00 e4 04 00 00 00  03 00 ff 00 05 11 10 12"},
        InstructionCase{
            "TmpIsDestinationFirstThenSource",
            [](SA& a) { a.add().tmp(3, SA::MASK_XZ).tmp(4, SA::COMPONENT_WZYX).sourceConst(2, 0); },
            "01 00 00 00  03 00 05 02  04 00 00 1b 02 00 00 00  02 00 00 00 01 00 00 00"},
        InstructionCase{"TmpDefaultsToFullMaskAndIdentitySwizzle", [](SA& a) { a.frc().tmp(6).tmp(7); },
                        "08 00 00 00  06 00 0f 02  07 00 00 e4 02 00 00 00  00 00 00 00 00 00 00 00"},
        InstructionCase{"RefUsesMaskAsDestinationAndSwizzleOrOverrideAsSource",
                        [](SA& a) {
                            // The first ref supplies the mask, 03 for x and y, and its swizzle 0
                            // goes unused. The second uses its own swizzle 27 (1b), while for the
                            // third the argument yyyy (55) replaces the one in the reference.
                            a.mul()
                                .ref(Ref::varying(1, SA::MASK_XY, 0))
                                .ref(Ref::attribute(2, 27))
                                .ref(Ref::temp(5), SA::COMPONENT_YYYY);
                        },
                        "03 00 00 00  01 00 03 04  02 00 00 1b 00 00 00 00  05 00 00 55 02 00 00 00"},
        InstructionCase{
            "RegisterNumberIsSixteenBitLittleEndian",
            [](SA& a) { a.mov().destiny(SA::REG_VARYING, 0x1234, SA::MASK_W).sourceConst(0x0102, 170); },
            "00 00 00 00  34 12 08 04  02 01 00 aa 01 00 00 00  00 00 00 00 00 00 00 00"},
        InstructionCase{
            "OutOfRangeFieldsDoNotSpillIntoTheirNeighbours",
            [](SA& a) {
                // Each value is cut to its field's width: 0x10001 becomes 0001, mask 0x10f becomes
                // 0f, -1 becomes ffff and 0x1e4 becomes e4. Uncut, the high bits of a register
                // number would change the mask or offset byte beside it.
                a.mov().destiny(SA::REG_OUTPUT, 0x10001, 0x10f).source(SA::REG_TEMPORARY, -1, 0x1e4);
            },
            "00 00 00 00  01 00 0f 03  ff ff 00 e4 02 00 00 00  00 00 00 00 00 00 00 00"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct OpcodeCase {
    const char* name;
    SA& (SA::*open)();
    int32_t opcode;
    int32_t destinations;
    int32_t sources;
};

void PrintTo(const OpcodeCase& testCase, std::ostream* os) { *os << testCase.name; }

class ShaderAssemblerOpcodeTest : public testing::TestWithParam<OpcodeCase> {
protected:
    // Opens the instruction and gives it the counts asked for.
    static void write(SA& a, int32_t destinations, int32_t sources) {
        (a.*GetParam().open)();
        // Register 9 for the destination and numbers from 1 up for the sources keep the operands
        // distinct, so a misplaced one shows up in the bytes.
        for (int32_t i = 0; i < destinations; ++i) {
            a.destinyTmp(9);
        }
        for (int32_t i = 0; i < sources; ++i) {
            a.sourceTmp(i + 1);
        }
    }
};

TEST_P(ShaderAssemblerOpcodeTest, WritesItsOpcodeAndPadsMissingSources) {
    const OpcodeCase& op = GetParam();
    SA a(false);
    write(a, op.destinations, op.sources);
    std::vector<uint8_t> expected = {static_cast<uint8_t>(op.opcode), 0, 0, 0};
    // kil is the case with no destination; its four bytes must be zero rather than left out, or
    // the sources would shift.
    const std::vector<uint8_t> destination =
        op.destinations == 1 ? hexBytes("09 00 0f 02") : hexBytes("00 00 00 00");
    expected.insert(expected.end(), destination.begin(), destination.end());
    for (int32_t i = 0; i < op.sources; ++i) {
        const std::vector<uint8_t> source = {static_cast<uint8_t>(i + 1), 0, 0, 0xe4, 2, 0, 0, 0};
        expected.insert(expected.end(), source.begin(), source.end());
    }
    // Fills up to 24 bytes: after mov's single source 16 are present, and the second source place
    // becomes eight zeros.
    expected.resize(SA::INSTRUCTION_SIZE, 0);
    EXPECT_EQ(instructionBytes(a.flush()), expected);
}

// Too few sources, too many sources and a wrong destination count are each closed in a different
// way, by the next instruction, by flush and by toString, so all three paths are shown to check.
TEST_P(ShaderAssemblerOpcodeTest, ChecksItsCountsWhenTheNextInstructionOpens) {
    const OpcodeCase& op = GetParam();
    SA tooFewSources(false);
    write(tooFewSources, op.destinations, op.sources - 1);
    expectShaderError([&] { tooFewSources.mov(); }, "Source destiny requirement not matched");

    SA tooManySources(false);
    write(tooManySources, op.destinations, op.sources + 1);
    expectShaderError([&] { tooManySources.flush(); }, "Source destiny requirement not matched");

    SA wrongDestinations(false);
    // Turns 1 into 0 and 0 into 1, while the source count stays right so that only the destination
    // can be blamed.
    write(wrongDestinations, 1 - op.destinations, op.sources);
    expectShaderError([&] { wrongDestinations.toString(); }, "Destiny part incorrect");
}

INSTANTIATE_TEST_SUITE_P(
    AllOpcodes, ShaderAssemblerOpcodeTest,
    testing::Values(OpcodeCase{"mov", &SA::mov, 0, 1, 1}, OpcodeCase{"add", &SA::add, 1, 1, 2},
                    OpcodeCase{"sub", &SA::sub, 2, 1, 2}, OpcodeCase{"mul", &SA::mul, 3, 1, 2},
                    OpcodeCase{"div", &SA::div, 4, 1, 2}, OpcodeCase{"rcp", &SA::rcp, 5, 1, 1},
                    OpcodeCase{"min", &SA::min, 6, 1, 2}, OpcodeCase{"max", &SA::max, 7, 1, 2},
                    OpcodeCase{"frc", &SA::frc, 8, 1, 1}, OpcodeCase{"sqt", &SA::sqt, 9, 1, 1},
                    OpcodeCase{"rsq", &SA::rsq, 10, 1, 1}, OpcodeCase{"pow", &SA::pow, 11, 1, 2},
                    OpcodeCase{"log", &SA::log, 12, 1, 1}, OpcodeCase{"exp", &SA::exp, 13, 1, 1},
                    OpcodeCase{"nrm", &SA::nrm, 14, 1, 1}, OpcodeCase{"sin", &SA::sin, 15, 1, 1},
                    OpcodeCase{"cos", &SA::cos, 16, 1, 1}, OpcodeCase{"crs", &SA::crs, 17, 1, 2},
                    OpcodeCase{"dp3", &SA::dp3, 18, 1, 2}, OpcodeCase{"dp4", &SA::dp4, 19, 1, 2},
                    OpcodeCase{"abs", &SA::abs, 20, 1, 1}, OpcodeCase{"neg", &SA::neg, 21, 1, 1},
                    OpcodeCase{"sat", &SA::sat, 22, 1, 1}, OpcodeCase{"m33", &SA::m33, 23, 1, 2},
                    OpcodeCase{"m44", &SA::m44, 24, 1, 2}, OpcodeCase{"m34", &SA::m34, 25, 1, 2},
                    OpcodeCase{"kil", &SA::kil, 39, 0, 1}, OpcodeCase{"tex", &SA::tex, 40, 1, 2},
                    OpcodeCase{"sge", &SA::sge, 41, 1, 2}, OpcodeCase{"slt", &SA::slt, 42, 1, 2},
                    OpcodeCase{"seq", &SA::seq, 44, 1, 2}, OpcodeCase{"sne", &SA::sne, 45, 1, 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ShaderAssemblerTest, WrongCountsFailWithTheFixedTexts) {
    SA oneSource(false);
    oneSource.add().tmp(0).tmp(1);
    expectShaderError([&] { oneSource.mov(); }, "Source destiny requirement not matched");

    SA noDestination(false);
    noDestination.mov().sourceTmp(1);
    expectShaderError([&] { noDestination.add(); }, "Destiny part incorrect");

    SA tmpOnKil(false);
    // tmp fills the destination first, even on kil, where ref would go to the source. Both counts
    // are then wrong, and the message shows that the destination is checked first.
    tmpOnKil.kil().tmp(1);
    expectShaderError([&] { tmpOnKil.flush(); }, "Destiny part incorrect");

    SA sourceOutsideAnInstruction(false);
    sourceOutsideAnInstruction.sourceTmp(1);
    expectShaderError([&] { sourceOutsideAnInstruction.flush(); }, "Source destiny requirement not matched");
}

TEST(ShaderAssemblerTest, IndexRegisterComponentOutsideZeroToThreeFails) {
    // 4 and 1 << 20 have zeros in their lowest two bits, so a check made after cutting the value
    // down would let them pass as 0. Unlike the count errors, this one comes from the call itself.
    for (int32_t component : {4, -1, 7, 1 << 20}) {
        SA a(false);
        a.mov().tmp(0);
        expectShaderError([&] { a.indirectSource(component, 1, 0); },
                          "IndexRegisterComponent arg must 0-3, is " + std::to_string(component));
    }
}

TEST(ShaderAssemblerTest, SwizzlePacksFourSelectors) {
    struct Case {
        int32_t a, b, c, d, expected;
    };
    // Each selector takes two bits, the first in the lowest: 0, 1, 2, 3 gives 0 + 4 + 32 + 192 =
    // 228.
    for (const Case& c : {Case{0, 1, 2, 3, 228}, Case{3, 2, 1, 0, 27}, Case{0, 1, 0, 1, 68},
                          Case{0, 0, 0, 0, 0}, Case{3, 3, 3, 3, 255}, Case{2, 3, 0, 1, 78}}) {
        EXPECT_EQ(SA::swizzle(c.a, c.b, c.c, c.d), c.expected) << c.a << c.b << c.c << c.d;
    }
}

TEST(ShaderAssemblerTest, FlushTwiceReturnsTheSameBufferUnchanged) {
    SA a(true);
    a.mov().out().sourceTmp(0);
    const std::vector<uint8_t>& first = a.flush();
    // first may refer to the same buffer as second, so without this copy the later comparison
    // would set the buffer against itself.
    const std::vector<uint8_t> copy = first;
    const std::vector<uint8_t>& second = a.flush();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second, copy);
    EXPECT_EQ(second.size(), SA::HEADER_SIZE + SA::INSTRUCTION_SIZE);
}

TEST(ShaderAssemblerTest, BilinearSampleNeedsAConstantStore) {
    // No ShaderParameters is passed, and the routine needs one to hold its offsets and sizes.
    SA a(true);
    EXPECT_THROW(a.bilinearSample(0, 4, 4, 0, 1, 2, 3, 4, 5, Ref::varying(0), false), ShaderError);
}

// One decoded source place: register type, number and swizzle.
struct Place {
    int32_t type, number, swizzle;
};

struct BilinearStep {
    int32_t opcode;
    int32_t destination;
    Place first;
    Place second;
};

// Undoes the source layout. Sampler tokens keep number and type in the same places, with a zero
// where the swizzle would be, so they can be read the same way.
Place readPlace(const uint8_t* token) { return {token[4], token[0] | token[1] << 8, token[3]}; }

// The generated code samples at uv plus (-dx, -dy), (0, -dy) and (-dx, 0) and at uv itself, into
// t10 to t13. t14 becomes the fraction f of uv * (64, 32), and t15 becomes 1 - f. The samples
// shifted by -dx are weighted by t15.x, the others by t14.x, then the two row sums by t15.y and
// t14.y. With f = (0.25, 0.5) the weights are 0.375, 0.125, 0.375 and 0.125, which add up to 1.
TEST(ShaderAssemblerTest, BilinearSampleWritesNineteenInstructionsAndFiveConstants) {
    auto param = ShaderParameters::create();
    SA a(true, param.get());
    const Ref uv = Ref::varying(2, 15, SA::swizzle(0, 1, 0, 1));
    a.bilinearSample(3, 64, 32, 10, 11, 12, 13, 14, 15, uv, true);
    const std::vector<uint8_t> code = instructionBytes(a.flush());

    constexpr int32_t T = SA::REG_TEMPORARY, C = SA::REG_CONSTANT, S = SA::REG_SAMPLER;
    const Place uvPlace{SA::REG_VARYING, 2, 68};
    const Place sampler{S, 3, 0};
    auto t = [](int32_t number, int32_t swizzle = 228) { return Place{T, number, swizzle}; };
    // Swizzle 68 is xyxy and 238 is zwzw, which lets one constant register hold two pairs: c0 has
    // the first two offsets. Swizzles 0 and 85 spread x and y over all lanes. The place {0, 0, 0}
    // in the fraction step is its empty second source.
    const BilinearStep steps[] = {
        {SA::OP_ADD, 10, uvPlace, {C, 0, 68}},  {SA::OP_TEX, 10, t(10), sampler},
        {SA::OP_ADD, 11, uvPlace, {C, 0, 238}}, {SA::OP_TEX, 11, t(11), sampler},
        {SA::OP_ADD, 12, uvPlace, {C, 1, 68}},  {SA::OP_TEX, 12, t(12), sampler},
        {SA::OP_TEX, 13, uvPlace, sampler},     {SA::OP_MUL, 14, uvPlace, {C, 1, 238}},
        {SA::OP_FRC, 14, t(14), {0, 0, 0}},     {SA::OP_SUB, 15, {C, 2, 68}, t(14)},
        {SA::OP_MUL, 10, t(10), t(15, 0)},      {SA::OP_MUL, 11, t(11), t(14, 0)},
        {SA::OP_MUL, 12, t(12), t(15, 0)},      {SA::OP_MUL, 13, t(13), t(14, 0)},
        {SA::OP_ADD, 10, t(10), t(11)},         {SA::OP_ADD, 11, t(12), t(13)},
        {SA::OP_MUL, 10, t(10), t(15, 85)},     {SA::OP_MUL, 11, t(11), t(14, 85)},
        {SA::OP_ADD, 10, t(10), t(11)},
    };
    // Has to end the test on a mismatch: with fewer than 19 * 24 = 456 bytes the loop below would
    // read past the end.
    ASSERT_EQ(code.size(), std::size(steps) * SA::INSTRUCTION_SIZE);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const uint8_t* instruction = code.data() + i * SA::INSTRUCTION_SIZE;
        const BilinearStep& step = steps[i];
        SCOPED_TRACE(testing::Message() << "instruction " << i + 1);
        EXPECT_EQ(instruction[0], step.opcode);
        EXPECT_EQ(instruction[4], step.destination);
        EXPECT_EQ(instruction[6], 15) << "write mask";
        EXPECT_EQ(instruction[7], T) << "destination type";
        for (const auto& [token, place] :
             {std::pair{instruction + 8, step.first}, std::pair{instruction + 16, step.second}}) {
            const Place read = readPlace(token);
            EXPECT_EQ(read.type, place.type);
            EXPECT_EQ(read.number, place.number);
            EXPECT_EQ(read.swizzle, place.swizzle);
        }
        if (step.second.type == S) {
            // Nearest, no mip levels, repeat as asked.
            EXPECT_EQ(instruction[21], 0);
            EXPECT_EQ(instruction[22], 0x10);
            EXPECT_EQ(instruction[23], 0);
        }
    }
    // Both sizes are powers of two, so the fractions are exact and the doubles can be compared for
    // equality. Five pairs are stored, and two zeros fill up the third register.
    const double dx = 1.0 / 64, dy = 1.0 / 32;
    EXPECT_EQ(param->values, (std::vector<double>{-dx, -dy, 0, -dy, -dx, 0, 64, 32, 1, 1, 0, 0}));
}

} // namespace
