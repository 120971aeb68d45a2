// What WebGL 1 and phone GPUs ask beyond llvmpipe: a program must fit the context's limits (held
// here to OpenGL ES 2.0's minimum, as a phone's), and a division gives 0 for 0 / 0 as the
// interpreter has it, where GLSL leaves the result undefined.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "gles/GlesTestContext.h"
#include "gles/GlesTestQuad.h"
#include "orvik/shader/ShaderVM.h"
#include "platform/PlatformError.h"
#include "platform/gles/GlesProgramLimits.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;
using Writer = ShaderBytecodeTestWriter;
constexpr auto V = ShaderStage::Vertex;
constexpr auto F = ShaderStage::Fragment;

// A square over the whole back buffer; attribute 1 is not read.
const std::vector<double> SQUARE = {-1, -1, 0.5, 0, 0, 0, 0, 1, -1, 0.5, 0, 0, 0, 0,
                                    -1, 1,  0.5, 0, 0, 0, 0, 1, 1,  0.5, 0, 0, 0, 0};

Writer positionOnly() { return std::move(Writer(V).op(Opcode::Mov, toOut(), va(0))); }

class PortableGl : public testing::Test {
protected:
    void SetUp() override {
        gpu = GlesTestContext::instance().makeGpu();
        gpu->setDepthTest(false, CompareMode::Always);
        gpu->setBlendFactors(BlendFactor::One, BlendFactor::Zero);
    }

    GpuProgram& upload(const Writer& vertex, const Writer& fragment) {
        GpuProgram& program = gpu->createProgram();
        program.upload(vertex.bytes, fragment.bytes);
        return program;
    }

    // The centre pixel (red, green, blue, alpha) of the program drawn over the back buffer.
    std::array<int32_t, 4> draw(const Writer& fragment, const std::vector<double>& constants) {
        GpuProgram& program = upload(positionOnly(), fragment);
        gpu->clear(0.5, 0.5, 0.5, 0.5);
        gpu->setProgram(&program);
        gpu->setProgramConstantsFromVector(ProgramType::Fragment, 0, constants);
        drawTestQuad(*gpu, SQUARE, VertexFormat::Float4);
        const uint32_t pixel = gpu->readPixels().pixel(GlesTestContext::SIZE / 2, GlesTestContext::SIZE / 2);
        program.dispose();
        return {static_cast<int32_t>(pixel >> 16 & 255), static_cast<int32_t>(pixel >> 8 & 255),
                static_cast<int32_t>(pixel & 255), static_cast<int32_t>(pixel >> 24)};
    }

    // The interpreter's colour for the same program, as 8-bit channels.
    static std::array<double, 4> interpreted(const Writer& fragment, const std::vector<double>& constants) {
        ShaderVM vm(positionOnly().bytes, fragment.bytes);
        vm.setFragmentConstants(constants);
        const ShaderVector color = vm.runFragment({}).color;
        std::array<double, 4> channels{};
        for (size_t c = 0; c < 4; ++c) channels[c] = std::clamp(color[c], 0.0, 1.0) * 255;
        return channels;
    }

    std::unique_ptr<GlesGpu> gpu;
};

TEST_F(PortableGl, TheContextOffersAtLeastOpenGlEs2sMinimum) {
    const GlesProgramLimits& limits = gpu->programLimits();
    EXPECT_EQ(limits.exceededBy(GlesProgramLimits::ES2_MINIMUM), "");
}

TEST_F(PortableGl, AProgramBeyondTheHeldLimitsIsRefusedNamingEachFigure) {
    const Writer vertex =
        std::move(Writer(V).op(Opcode::Mov, toOut(), va(2)).op(Opcode::Mov, toVary(1), vc(5)));
    const Writer fragment =
        std::move(Writer(F).tex(toTmp(0), vary(1), TestSampler{3}).op(Opcode::Add, toOut(), tmp(0), vc(19)));
    EXPECT_NO_THROW(upload(vertex, fragment));

    gpu->holdProgramsTo(GlesProgramLimits::ES2_MINIMUM);
    EXPECT_THAT(
        [&] { upload(vertex, fragment); },
        testing::ThrowsMessage<GpuError>(testing::EndsWith("20 fragment uniform vectors (16 offered)")));
    gpu->holdProgramsTo({5, 16, 0, 3, 2});
    EXPECT_THAT([&] { upload(vertex, fragment); },
                testing::ThrowsMessage<GpuError>(testing::EndsWith(
                    "6 vertex uniform vectors (5 offered), 20 fragment uniform vectors (16 offered), 1 "
                    "varying vectors "
                    "(0 offered), 4 texture units (3 offered), 3 vertex attributes (2 offered)")));
    // Holding never raises a limit.
    gpu->holdProgramsTo(GlesProgramLimits::ES2_MINIMUM);
    EXPECT_EQ(gpu->programLimits().vertexUniformVectors, 5);
}

struct DivisionCase {
    const char* name;
    std::vector<double> constants; // fc0 / fc1 lane by lane; fc2 is 0
    std::array<double, 4> expected;
};

class PortableGlDivision : public PortableGl, public testing::WithParamInterface<DivisionCase> {};

// div oc, fc0, fc1
TEST_P(PortableGlDivision, AgreesWithTheInterpreter) {
    const Writer fragment = std::move(Writer(F).op(Opcode::Div, toOut(), vc(0), vc(1)));
    const std::array<double, 4> vm = interpreted(fragment, GetParam().constants);
    const std::array<int32_t, 4> gl = draw(fragment, GetParam().constants);
    for (size_t c = 0; c < 4; ++c) {
        EXPECT_DOUBLE_EQ(vm[c], GetParam().expected[c]) << "lane " << c;
        EXPECT_NEAR(gl[c], vm[c], 1.0) << "lane " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quotients, PortableGlDivision,
    testing::Values(DivisionCase{"zero_by_zero_and_by_zero", {0, 1, -1, 3, 0, 0, 0, 4}, {0, 255, 0, 191.25}},
                    DivisionCase{"negative_zeros", {-0.0, 0, 0.5, 0.25, 0, -0.0, -0.0, -1}, {0, 0, 0, 0}},
                    DivisionCase{
                        "ordinary", {0.25, -2, 1, 0.5, 0.5, -4, 4, 0.5}, {127.5, 127.5, 63.75, 255}}),
    [](const testing::TestParamInfo<DivisionCase>& c) { return std::string(c.param.name); });

// A NaN would fail both comparisons: the quotient of 0 / 0 is a number, in GL as in the interpreter.
TEST_F(PortableGl, ZeroByZeroIsANumberNotNaN) {
    const Writer fragment = std::move(Writer(F)
                                          .op(Opcode::Div, toTmp(0), vc(0), vc(1))
                                          .op(Opcode::Sge, toTmp(1), tmp(0), vc(2))
                                          .op(Opcode::Slt, toTmp(2), tmp(0), vc(2))
                                          .op(Opcode::Add, toOut(), tmp(1), tmp(2)));
    const std::vector<double> zeros(12, 0.0);
    EXPECT_THAT(interpreted(fragment, zeros), testing::Each(255.0));
    EXPECT_THAT(draw(fragment, zeros), testing::Each(255));
}

} // namespace
