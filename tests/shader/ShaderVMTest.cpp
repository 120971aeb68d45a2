/*
 * Runs small programs on the shader interpreter and compares its results with numbers worked out
 * by hand. A test writes bytecode, builds a machine from a vertex and a fragment program, sets
 * constants or textures, then runs one stage and reads position, varyings, colour or the killed
 * flag. The first tests cover arithmetic, register access and indirect constants; later ones cover
 * the link between the stages, discarding, texture lookups and the deliberate disturbance of
 * results. The last ones check that bad textures and bad bytecode are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orvik/shader/ShaderVM.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;

using Writer = ShaderBytecodeTestWriter;
constexpr auto V = ShaderStage::Vertex;
constexpr auto F = ShaderStage::Fragment;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The machine needs a program for both stages, so a test of one stage passes a header-only program
// for the other.
std::vector<uint8_t> emptyFragment() { return Writer(F).bytes; }
std::vector<uint8_t> emptyVertex() { return Writer(V).bytes; }

void expectVector(const ShaderVector& actual, const ShaderVector& expected) {
    for (size_t c = 0; c < 4; ++c) {
        // NaN equals nothing, not even itself, and the difference of two equal infinities is NaN,
        // so neither can be judged by a tolerance.
        if (std::isnan(expected[c]))
            EXPECT_TRUE(std::isnan(actual[c])) << "component " << c;
        else if (std::isinf(expected[c]))
            EXPECT_EQ(actual[c], expected[c]) << "component " << c;
        else
            EXPECT_NEAR(actual[c], expected[c], 1e-12) << "component " << c;
    }
}

// Entry n of the attributes is what va(n) reads. The result is the output register, so a program
// under test has to end by writing there.
ShaderVector runOnAttributes(const std::vector<uint8_t>& vertex, const ShaderVM::Registers& attributes,
                             std::span<const double> constants = {}) {
    ShaderVM vm(vertex, emptyFragment());
    vm.setVertexConstants(constants);
    return vm.runVertex(attributes).position;
}

// A one-operand case leaves b empty, which makes it zeros.
struct OpcodeCase {
    Opcode opcode;
    ShaderVector a, b, expected;
};

TEST(ShaderVM, ComputesEveryArithmeticOpcode) {
    const double pi = std::acos(-1.0);
    // Several rows pin edge cases. 3 / 0 is infinite, Frc subtracts the floor so that -1.25 gives
    // 0.75, and Log and Exp use base 2. Comparisons with NaN are false and give 0, except Sne,
    // which gives 1. Dp3 leaves out w, so the two 100s do not count: 4 + 10 + 18 = 32, copied into
    // all four components.
    const OpcodeCase cases[] = {
        {Opcode::Mov, {1, -2, 3, 4}, {}, {1, -2, 3, 4}},
        {Opcode::Add, {1, 2, 3, 4}, {10, 20, 30, 40}, {11, 22, 33, 44}},
        {Opcode::Sub, {1, 2, 3, 4}, {10, 20, 30, 40}, {-9, -18, -27, -36}},
        {Opcode::Mul, {1, 2, 3, 4}, {10, 20, 30, -1}, {10, 40, 90, -4}},
        {Opcode::Div, {1, 2, 3, 0}, {4, -8, 0, 0}, {0.25, -0.25, INFINITY, 0}}, // 0 / 0 is 0
        {Opcode::Rcp, {2, -4, 0, 0.5}, {}, {0.5, -0.25, INFINITY, 2}},
        {Opcode::Min, {1, 5, -3, 2}, {2, 4, -4, 2}, {1, 4, -4, 2}},
        {Opcode::Max, {1, 5, -3, 2}, {2, 4, -4, 2}, {2, 5, -3, 2}},
        {Opcode::Frc, {1.25, -1.25, 3, -0.5}, {}, {0.25, 0.75, 0, 0.5}},
        {Opcode::Sqt, {4, 2.25, 0, -1}, {}, {2, 1.5, 0, NaN}},
        {Opcode::Rsq, {4, 0.25, 16, 1}, {}, {0.5, 2, 0.25, 1}},
        {Opcode::Pow, {2, 9, 4, 3}, {3, 0.5, -1, 0}, {8, 3, 0.25, 1}},
        {Opcode::Log, {8, 0.5, 1, 0}, {}, {3, -1, 0, -INFINITY}},
        {Opcode::Exp, {3, -1, 0, 0.5}, {}, {8, 0.5, 1, std::sqrt(2.0)}},
        {Opcode::Sin, {0, pi / 2, pi, -pi / 2}, {}, {0, 1, std::sin(pi), -1}},
        {Opcode::Cos, {0, pi / 2, pi, 2 * pi}, {}, {1, std::cos(pi / 2), -1, 1}},
        {Opcode::Abs, {-1, 2, -0.5, 0}, {}, {1, 2, 0.5, 0}},
        {Opcode::Neg, {-1, 2, -0.5, 0}, {}, {1, -2, 0.5, 0}},
        {Opcode::Sat, {-1, 0.5, 2, 1}, {}, {0, 0.5, 1, 1}},
        {Opcode::Sge, {1, 2, 3, NaN}, {2, 2, 2, 0}, {0, 1, 1, 0}},
        {Opcode::Slt, {1, 2, 3, NaN}, {2, 2, 2, 0}, {1, 0, 0, 0}},
        {Opcode::Seq, {1, 2, 3, NaN}, {2, 2, 2, NaN}, {0, 1, 0, 0}},
        {Opcode::Sne, {1, 2, 3, NaN}, {2, 2, 2, NaN}, {1, 0, 1, 1}},
        {Opcode::Dp3, {1, 2, 3, 100}, {4, 5, 6, 100}, {32, 32, 32, 32}},
        {Opcode::Dp4, {1, 2, 3, 4}, {4, 5, 6, 7}, {60, 60, 60, 60}},
    };
    for (const OpcodeCase& c : cases) {
        SCOPED_TRACE(ShaderBytecode::findOpcode(static_cast<uint32_t>(c.opcode))->name);
        Writer writer(V);
        // The decoder's own opcode table decides how many sources to write. The lookup result is
        // used without a null check, so a row must name an opcode the table knows.
        if (ShaderBytecode::findOpcode(static_cast<uint32_t>(c.opcode))->sources == 2)
            writer.op(c.opcode, toOut(), va(0), va(1));
        else
            writer.op(c.opcode, toOut(), va(0));
        expectVector(runOnAttributes(writer.bytes, {c.a, c.b}), c.expected);
    }
}

TEST(ShaderVM, ThreeComponentOperationsKeepTheDestinationW) {
    const ShaderVM::Registers attributes = {ShaderVector{3, 0, 4, 9}, ShaderVector{0, 1, 0, 9},
                                            ShaderVector{7, 7, 7, 7}};
    const auto run = [&](Opcode opcode, bool twoSources) {
        Writer writer(V);
        // Fills the register with 7 first, so that a w left alone by the next instruction can be
        // told from one set to 0 or taken from a source, where it is 9.
        writer.op(Opcode::Mov, toTmp(0), va(2));
        twoSources ? writer.op(opcode, toTmp(0), va(0), va(1)) : writer.op(opcode, toTmp(0), va(0));
        writer.op(Opcode::Mov, toOut(), tmp(0));
        return runOnAttributes(writer.bytes, attributes);
    };
    // (3, 0, 4) has length 5, which gives 0.6, 0, 0.8.
    expectVector(run(Opcode::Nrm, false), {0.6, 0, 0.8, 7});
    // (3, 0, 4) x (0, 1, 0) = (0 * 0 - 4 * 1, 4 * 0 - 3 * 0, 3 * 1 - 0 * 0).
    expectVector(run(Opcode::Crs, true), {-4, 0, 3, 7});
}

TEST(ShaderVM, MatrixOperationsDotTheVectorWithConsecutiveRows) {
    // Rows 2..5 of the constants: a translation by (10, 20, 30) and a scale by 2 in x.
    const std::vector<double> constants = {0, 0, 0, 0,  0, 0, 0, 0,  2, 0, 0, 10,
                                           0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};
    const ShaderVM::Registers attributes = {ShaderVector{1, 2, 3, 1}, ShaderVector{5, 5, 5, 5}};
    const auto run = [&](Opcode opcode, int32_t mask) {
        Writer writer(V);
        // The 5s mark the components that the matrix operation does not write.
        writer.op(Opcode::Mov, toTmp(0), va(1))
            .op(opcode, toTmp(0, mask), va(0), vc(2))
            .op(Opcode::Mov, toOut(), tmp(0));
        return runOnAttributes(writer.bytes, attributes, constants);
    };
    // Four rows on (1, 2, 3, 1): 2 + 10, 2 + 20, 3 + 30 and 1.
    expectVector(run(Opcode::M44, 15), {12, 22, 33, 1});
    expectVector(run(Opcode::M34, 15), {12, 22, 33, 5});
    // M33 uses only x, y and z of vector and rows, so the translation drops out, and w keeps its
    // 5.
    expectVector(run(Opcode::M33, 15), {2, 2, 3, 5});
    // Mask 10 is y and w: the masked rows are skipped, but y and w still take rows 2 and 4 of the
    // matrix.
    expectVector(run(Opcode::M44, 10), {5, 22, 5, 1});
}

TEST(ShaderVM, AppliesSwizzlesAndWriteMasks) {
    Writer writer(V);
    // The reversed attribute gives (4, 3, 2, 1). The next line adds y = 2 under mask 5, to x and z
    // only, which gives (6, 3, 4, 1).
    writer.op(Opcode::Mov, toTmp(1), va(0, swz(3, 2, 1, 0)))
        .op(Opcode::Add, toTmp(1, 5), tmp(1), va(0, swz(1, 1, 1, 1)))
        .op(Opcode::Mov, toOut(), tmp(1));
    expectVector(runOnAttributes(writer.bytes, {ShaderVector{1, 2, 3, 4}}), {6, 3, 4, 1});
}

TEST(ShaderVM, RegistersStartAtZeroAndConstantsBeyondTheListReadZero) {
    Writer writer(V);
    // Neither operand was ever set: temporary 5 has no earlier write, and the list below fills
    // only constant 0.
    writer.op(Opcode::Add, toOut(), tmp(5), vc(127));
    const std::vector<double> constants = {1, 2, 3, 4};
    expectVector(runOnAttributes(writer.bytes, {}, constants), {0, 0, 0, 0});
}

struct IndirectCase {
    double index;
    int32_t offset;
    double expectedX; // constant register n holds (n, 0, 0, 0)
};

TEST(ShaderVM, IndirectConstantsFloorOffsetAndClampTheIndex) {
    std::vector<double> constants(128 * 4, 0.0);
    for (int32_t n = 0; n < 128; ++n) constants[static_cast<size_t>(n) * 4] = n;
    // The index is rounded down before the offset is added: -0.5 becomes -1, so 4 and not 5. The
    // sum is then held within 0 to 127, as -10 + 5 gives 0 and 200 + 5 gives 127. NaN gives 0
    // whatever the offset, here 9. The last row shows the offset byte is unsigned: read as signed,
    // 200 would be -56 and end at 0.
    const IndirectCase cases[] = {
        {3, 5, 8},     {3.75, 5, 8}, {-0.5, 5, 4},       {-10, 5, 0},
        {200, 5, 127}, {NaN, 9, 0},  {INFINITY, 0, 127}, {0, 200, 127},
    };
    for (const IndirectCase& c : cases) {
        SCOPED_TRACE(c.index);
        Writer writer(V);
        // The index comes from component 2 of attribute 1, the z set in the call below.
        writer.op(Opcode::Mov, toOut(), indirect(RegisterType::Attribute, 1, 2, c.offset));
        EXPECT_EQ(
            runOnAttributes(writer.bytes, {ShaderVector{}, ShaderVector{0, 0, c.index, 0}}, constants)[0],
            c.expectedX);
    }
    // A matrix read indirectly takes its rows from the computed index on.
    Writer matrix(V);
    // Temporary 0 is still zero, so the rows are constants 10, 11 and 12. Each holds its number in
    // x, and the vector (1, 0, 0, 0) picks it out. The output's w is not written and stays 0.
    matrix.op(Opcode::M34, toOut(), va(0), indirect(RegisterType::Temporary, 0, 0, 10));
    expectVector(runOnAttributes(matrix.bytes, {ShaderVector{1, 0, 0, 0}}, constants), {10, 11, 12, 0});
}

TEST(ShaderVM, PassesVaryingsFromVertexToFragment) {
    Writer vertex(V);
    vertex.op(Opcode::Mov, toOut(), va(0)).op(Opcode::Mul, toVary(3), va(1), vc(0));
    Writer fragment(F);
    fragment.op(Opcode::Add, toOut(), vary(3), vc(1));
    ShaderVM vm(vertex.bytes, fragment.bytes);
    // Each stage has its own constants: register 0 is 2 for the vertex program but 0 for the
    // fragment program, so a mix-up would change the result.
    const std::vector<double> vertexConstants = {2, 2, 2, 2},
                              fragmentConstants = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5};
    vm.setVertexConstants(vertexConstants).setFragmentConstants(fragmentConstants);
    const ShaderVM::VertexOutput out =
        vm.runVertex({ShaderVector{1, 2, 3, 1}, ShaderVector{0.1, 0.2, 0.3, 0.4}});
    expectVector(out.position, {1, 2, 3, 1});
    // Varying 3 carries 0.1 * 2 = 0.2 in x, and adding 0.5 gives 0.7. The last two results exceed
    // 1, so the colour is not clamped.
    expectVector(vm.runFragment(out.varyings).color, {0.7, 0.9, 1.1, 1.3});
}

TEST(ShaderVM, KilDiscardsWhenTheFirstSwizzledComponentIsNegative) {
    Writer fragment(F);
    // The swizzle puts w first, so w alone decides.
    fragment.kil(vary(0, swz(3, 0, 0, 0))).op(Opcode::Mov, toOut(), vary(0));
    ShaderVM vm(emptyVertex(), fragment.bytes);
    EXPECT_TRUE(vm.runFragment({ShaderVector{1, 1, 1, -0.01}}).killed);
    // Zero does not discard, and the negative x, y and z are ignored as they are not in the first
    // place.
    EXPECT_FALSE(vm.runFragment({ShaderVector{-1, -1, -1, 0}}).killed);
}

// A 4x4 level 0 whose texel (x, y) has red 16x + 1, green 16y + 1, and the mip levels below it in
// flat colours: level 1 red 200, level 2 green 200.
ShaderVMTexture::MipChain gradientChain(ShaderVMTexture::PixelOrder order, bool mips) {
    ShaderVMTexture::MipChain levels;
    ShaderVMTexture::Level base{4, 4, {}};
    // The order changes only where red and blue lie in the bytes. Blue is 9 and alpha 255 in both,
    // so the two textures describe the same picture.
    const bool bgra = order == ShaderVMTexture::PixelOrder::BGRA;
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const auto red = static_cast<uint8_t>(16 * x + 1), green = static_cast<uint8_t>(16 * y + 1);
            const std::vector<uint8_t> pixel =
                bgra ? std::vector<uint8_t>{9, green, red, 255} : std::vector<uint8_t>{red, green, 9, 255};
            base.pixels.insert(base.pixels.end(), pixel.begin(), pixel.end());
        }
    }
    levels.push_back(base);
    if (mips) {
        // Byte positions of red and green in a pixel. Levels 1 and 2 leave their other bytes 0,
        // alpha included, so a result shows which level it came from.
        const uint8_t r = bgra ? 2 : 0, g = 1;
        ShaderVMTexture::Level one{2, 2, std::vector<uint8_t>(16, 0)}, two{1, 1, std::vector<uint8_t>(4, 0)};
        for (size_t i = 0; i < 16; i += 4) one.pixels[i + r] = 200;
        two.pixels[g] = 200;
        levels.push_back(one);
        levels.push_back(two);
    }
    return levels;
}

struct TexCase {
    const char* name;
    TestSampler sampler;
    std::array<double, 2> uv;
    double uvStep; // per pixel, in x and y, for the quad's derivatives
    ShaderVector expected;
};

TEST(ShaderVM, TexFollowsFilterWrapMipModeAndLodBias) {
    const ShaderVMTexture texture(ShaderVMTexture::PixelOrder::RGBA,
                                  gradientChain(ShaderVMTexture::PixelOrder::RGBA, true));
    const double c = 1 / 255.0;
    // Nearest takes the texel below uv * 4: 0.6 gives x = 2, red 33. Linear shifts by half a
    // texel: 0.5 * 4 - 0.5 = 1.5 lies halfway between 17 and 33, so 25. The level is log2 of
    // texels per pixel: a step of 0.5 is 2 texels, so level 1, and 0.75 is 3 texels, so about
    // 1.585, a blend of levels 1 and 2. A bias of 8 adds one level; -16 takes two away, which ends
    // at level 0.
    const TexCase cases[] = {
        {"nearest", {0, 0, 0, 0, 0}, {0.6, 0.3}, 0, {33 * c, 17 * c, 9 * c, 1}},
        {"nearest clamps", {0, 0, 0, 0, 0}, {1.6, -0.3}, 0, {49 * c, 1 * c, 9 * c, 1}},
        {"nearest repeats", {0, 0, 1, 0, 0}, {1.6, -0.3}, 0, {33 * c, 33 * c, 9 * c, 1}},
        {"linear between texels", {0, 0, 0, 0, 1}, {0.5, 0.25}, 0, {25 * c, 9 * c, 9 * c, 1}},
        {"linear clamps at the edge", {0, 0, 0, 0, 1}, {0.0, 0.0}, 0, {1 * c, 1 * c, 9 * c, 1}},
        {"linear repeats across the edge", {0, 0, 1, 0, 1}, {0.0, 0.125}, 0, {25 * c, 1 * c, 9 * c, 1}},
        {"mips off ignore minification", {0, 0, 0, 0, 0}, {0.6, 0.3}, 0.5, {33 * c, 17 * c, 9 * c, 1}},
        {"mip nearest picks level 1", {0, 0, 0, 1, 0}, {0.6, 0.3}, 0.5, {200 * c, 0, 0, 0}},
        {"mip nearest rounds up to level 2", {0, 0, 0, 1, 0}, {0.6, 0.3}, 1.0, {0, 200 * c, 0, 0}},
        {"mip linear blends levels 1 and 2",
         {0, 0, 0, 2, 0},
         {0.6, 0.3},
         0.75,
         {(200 - 200 * (std::log2(3.0) - 1)) * c, 200 * (std::log2(3.0) - 1) * c, 0, 0}},
        {"lod bias moves up a level", {0, 0, 0, 1, 0, 8}, {0.6, 0.3}, 0.5, {0, 200 * c, 0, 0}},
        {"negative bias magnifies", {0, 0, 0, 1, 0, -16}, {0.6, 0.3}, 0.5, {33 * c, 17 * c, 9 * c, 1}},
    };
    for (const TexCase& t : cases) {
        SCOPED_TRACE(t.name);
        Writer fragment(F);
        fragment.tex(toOut(), vary(0), t.sampler);
        ShaderVM vm(emptyVertex(), fragment.bytes);
        // The machine is handed a pointer, so the texture is declared outside the loop and
        // outlives each machine.
        vm.setTexture(0, &texture);
        const auto at = [&](double dx, double dy) {
            return ShaderVM::Registers{ShaderVector{t.uv[0] + dx * t.uvStep, t.uv[1] + dy * t.uvStep, 0, 0}};
        };
        // The level depends on how uv changes between neighbouring pixels, so a whole 2x2 quad
        // runs, ordered (0, 0), (1, 0), (0, 1), (1, 1). Only its first pixel, the one at uv
        // itself, is compared.
        expectVector(vm.runFragmentQuad({at(0, 0), at(1, 0), at(0, 1), at(1, 1)})[0].color, t.expected);
    }
}

TEST(ShaderVM, TexReadsBgraAndRgbaAlikeAndUnboundSamplersAsOpaqueBlack) {
    const ShaderVMTexture bgra(ShaderVMTexture::PixelOrder::BGRA,
                               gradientChain(ShaderVMTexture::PixelOrder::BGRA, false));
    const ShaderVMTexture rgba(ShaderVMTexture::PixelOrder::RGBA,
                               gradientChain(ShaderVMTexture::PixelOrder::RGBA, false));
    Writer fragment(F);
    // Computes sampler 0 minus sampler 1 plus sampler 2. Sampler 2 is never bound and adds opaque
    // black, (0, 0, 0, 1).
    fragment.tex(toTmp(0), vary(0), {0})
        .tex(toTmp(1), vary(0), {1})
        .op(Opcode::Sub, toTmp(0), tmp(0), tmp(1))
        .tex(toTmp(2), vary(0), {2})
        .op(Opcode::Add, toOut(), tmp(0), tmp(2));
    ShaderVM vm(emptyVertex(), fragment.bytes);
    vm.setTexture(0, &bgra).setTexture(1, &rgba);
    // Equal lookups cancel to zero, so only the alpha of the unbound sampler is left.
    expectVector(vm.runFragment({ShaderVector{0.9, 0.1, 0, 0}}).color, {0, 0, 0, 1});
    vm.setTexture(1, nullptr);
    // With sampler 1 unbound, alpha is 1 - 1 + 1 = 1 and the colour of texel (3, 0) comes through:
    // 49, 1 and 9.
    expectVector(vm.runFragment({ShaderVector{0.9, 0.1, 0, 0}}).color, {49 / 255.0, 1 / 255.0, 9 / 255.0, 1});
}

// The numbers of a program whose dot product of a vector with a cross product of it is 0 exactly in
// double precision (the attributes hold floats, as on the GPU) and noise on a 32-bit GPU.
TEST(ShaderVM, PerturbationMovesCancellingResultsAndLeavesExactOnesAlone) {
    Writer vertex(V);
    // The output collects three results in temporary 4: w the cancelling dot product, x an
    // attribute minus itself, y a plain copy of 22.6339.
    vertex.op(Opcode::Crs, toTmp(1, 3), va(3), va(2, swz(2, 2, 1, 1)))
        .op(Opcode::Dp3, toTmp(4, 8), tmp(1), va(3))
        .op(Opcode::Sub, toTmp(4, 1), va(3), va(3))
        .op(Opcode::Mov, toTmp(4, 2), va(3, swz(0, 0, 0, 0)))
        .op(Opcode::Mov, toOut(), tmp(4));
    const ShaderVM::Registers attributes = {ShaderVector{}, ShaderVector{},
                                            ShaderVector{-0.5018f, -1.9314f, 0.9088f, 1},
                                            ShaderVector{22.6339f, 12.7301f, 0, 1}};
    ShaderVM vm(vertex.bytes, emptyFragment());
    const ShaderVector exact = vm.runVertex(attributes).position;
    EXPECT_EQ(exact[3], 0.0);
    // About one part in a million. The two terms of the dot product are about 556 in size, so a
    // change of this order leaves a rest of some 5e-4, above the 1e-4 asked for below.
    const double relative = 1.0 / (1 << 20);
    vm.setResultPerturbation(relative, 0);
    const ShaderVector moved = vm.runVertex(attributes).position;
    EXPECT_GT(std::abs(moved[3]), 1e-4) << "the cancelled terms no longer cancel";
    // A relative change of an exact zero is still zero.
    EXPECT_EQ(moved[0], 0.0) << "a register minus itself stays 0";
    EXPECT_NE(moved[1], exact[1]);
    // The bound is about 4.3e-5. The value passes through two moves, into temporary 4 and on to
    // the output.
    EXPECT_NEAR(moved[1], exact[1], 2 * relative * std::abs(exact[1])) << "a copy moves by its rounding only";
}

TEST(ShaderVM, PerturbationOfLookupsIsTheirOwn) {
    const ShaderVMTexture texture(ShaderVMTexture::PixelOrder::BGRA,
                                  gradientChain(ShaderVMTexture::PixelOrder::BGRA, false));
    Writer fragment(F);
    fragment.tex(toOut(), vary(0), {0});
    ShaderVM vm(emptyVertex(), fragment.bytes);
    vm.setTexture(0, &texture);
    const ShaderVector exact = vm.runFragment({ShaderVector{0.9, 0.1, 0, 0}}).color;
    // The first argument acts on arithmetic results and the second on texture lookups. This
    // program has a single tex and no arithmetic, so the first must change nothing.
    vm.setResultPerturbation(1e-3, 0);
    expectVector(vm.runFragment({ShaderVector{0.9, 0.1, 0, 0}}).color, exact);
    vm.setResultPerturbation(0, 1e-3);
    const ShaderVector moved = vm.runFragment({ShaderVector{0.9, 0.1, 0, 0}}).color;
    for (size_t c = 0; c < 4; ++c) {
        // Works only because texel (3, 0) has no zero component: a relative change would leave a
        // zero as it is.
        EXPECT_NE(moved[c], exact[c]) << "component " << c;
        EXPECT_NEAR(moved[c], exact[c], 1e-3 * std::abs(exact[c])) << "component " << c;
    }
}

TEST(ShaderVM, TexSelectsCubeFacesByTheMajorAxis) {
    std::array<ShaderVMTexture::MipChain, 6> faces;
    for (size_t f = 0; f < 6; ++f) {
        ShaderVMTexture::Level level{2, 2, std::vector<uint8_t>(16, 0)};
        for (size_t i = 0; i < 4; ++i) {
            level.pixels[i * 4] = static_cast<uint8_t>(10 * f); // face in red
            // Texels count row by row, so texel 3 is column 1 of row 1.
            level.pixels[i * 4 + 1] = static_cast<uint8_t>(i);  // texel in green
        }
        faces[f] = {level};
    }
    const ShaderVMTexture cube = ShaderVMTexture::cube(ShaderVMTexture::PixelOrder::RGBA, faces);
    Writer fragment(F);
    // The second sampler value selects the cube dimension, so the varying is read as a direction
    // and not as uv.
    fragment.tex(toOut(), vary(0), {0, 1});
    ShaderVM vm(emptyVertex(), fragment.bytes);
    vm.setTexture(0, &cube);
    // The largest component picks the face, in the order +x, -x, +y, -y, +z, -z. For (0.5, 1, 0.5)
    // that is +y, face 2; the other two, divided by 1, map to (0.5 + 1) / 2 = 0.75 each, which is
    // column 1, row 1, texel 3.
    const struct {
        ShaderVector direction;
        int32_t face, texel;
    } cases[] = {
        {{1, 0.5, 0.5, 0}, 0, 0},  {{-1, 0.5, 0.5, 0}, 1, 1}, {{0.5, 1, 0.5, 0}, 2, 3},
        {{0.5, -1, 0.5, 0}, 3, 1}, {{0.5, 0.5, 1, 0}, 4, 1},  {{-0.5, -0.5, -1, 0}, 5, 3},
    };
    for (const auto& c : cases) {
        const ShaderVector color = vm.runFragment({c.direction}).color;
        EXPECT_NEAR(color[0] * 255, 10 * c.face, 1e-9);
        EXPECT_NEAR(color[1] * 255, c.texel, 1e-9) << "face " << c.face;
    }
}

TEST(ShaderVM, RejectsTexturesWithoutACompleteMipChain) {
    auto levels = gradientChain(ShaderVMTexture::PixelOrder::RGBA, true);
    // Leaves 4x4 and 2x2 without the final 1x1.
    levels.pop_back();
    EXPECT_THROW(ShaderVMTexture(ShaderVMTexture::PixelOrder::RGBA, levels), std::invalid_argument);
    // Now one byte short of a 4x4 level. A lone level of the right size is accepted in the tests
    // above, so the missing byte is the only reason to refuse this one.
    levels[0].pixels.pop_back();
    EXPECT_THROW(ShaderVMTexture(ShaderVMTexture::PixelOrder::RGBA, {levels[0]}), std::invalid_argument);
}

TEST(ShaderVM, RejectsMalformedBytecode) {
    // A valid program, but of the wrong stage for the first argument.
    EXPECT_THROW(ShaderVM(emptyFragment(), emptyFragment()), ShaderBytecodeError);
    // The vertex program is fine here, so the error has to come from decoding the second argument.
    EXPECT_THROW(ShaderVM(emptyVertex(), std::vector<uint8_t>{0xA0}), ShaderBytecodeError);
}

} // namespace
