/*
 * Runs the programs that BasicShader generates without a real GPU: a recording GPU captures
 * bytecode and constants, and an interpreter executes them for one vertex and one fragment. The
 * vertex layout of a sample mesh and the constructor options select the variant, setters supply
 * tint, offset, light and matrices, and the tests compare the resulting colour or position. Other
 * tests look at the captured bytecode, the recorded calls or the GLSL translated from it. A shader
 * has to be bound first, since binding is what compiles the program and sends the constants.
 */
#include "orvik/BasicShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/shader/ShaderVM.h"
#include "platform/gles/GlesProgramLimits.h"
#include "platform/gles/GlslTranslator.h"
#include "shader/GlslValidator.h"

namespace {

using platform::Opcode;
using platform::ProgramType;
using platform::RecordingGpu;

// Constants reach the GPU as floats.
void expectColor(const ShaderVector& actual, const ShaderVector& expected, double tolerance = 1e-6) {
    // Serves for positions as well as colours, as both are four numbers. The tolerance covers the
    // rounding to float: 0.1 is off by about 1.5e-9, far inside 1e-6.
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], tolerance) << "component " << c;
    }
}

// Exposes the rotation helper and the recompile.
class RotatingShader : public BasicShader {
public:
    using BasicShader::_makeRotateMatrix;
    using BasicShader::BasicShader;
    using BasicShader::unload;
};

class BasicShaderTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so CTX lets go of its state while the host
    // and its GPU still exist.
    ~BasicShaderTest() override { CTX::resetForTests(); }

    // Binds the shader and runs its programs, as the GPU received them, on one vertex and the
    // fragment that interpolates to exactly its outputs.
    struct Result {
        ShaderVM::VertexOutput vertex;
        ShaderVM::FragmentOutput fragment;
    };
    Result run(BasicShader& shader, const ShaderVM::Registers& attributes,
               const ShaderVMTexture* texture = nullptr) {
        // Binding comes first because it compiles when needed, uploads the current constants and
        // makes this shader's program the one that gpu.program() returns. A setter called before
        // run() is therefore always included.
        shader.bind();
        const auto& program = static_cast<const RecordingGpu::Program&>(*gpu.program());
        ShaderVM vm(program.vertexProgram(), program.fragmentProgram());
        // Widens the floats that were uploaded instead of asking the shader for its doubles, so
        // the interpreter sees the same rounding as the GPU.
        const auto constants = [&](ProgramType type) {
            const auto& floats = gpu.constants(type);
            return std::vector<double>(floats.begin(), floats.end());
        };
        const auto vertexConstants = constants(ProgramType::Vertex);
        const auto fragmentConstants = constants(ProgramType::Fragment);
        vm.setVertexConstants(vertexConstants).setFragmentConstants(fragmentConstants).setTexture(0, texture);
        Result result;
        result.vertex = vm.runVertex(attributes);
        // The vertex outputs go straight into the fragment stage, with no interpolation between
        // vertices. The result is that of a fragment lying exactly on this vertex.
        result.fragment = vm.runFragment(result.vertex.varyings);
        return result;
    }
    // Reads the program bound last, so it has to be called after run() or bind() of the shader in
    // question and before another shader is bound.
    std::vector<Opcode> fragmentOpcodes() const {
        const auto& program = static_cast<const RecordingGpu::Program&>(*gpu.program());
        const platform::ShaderBytecode fragment(program.fragmentProgram(), platform::ShaderStage::Fragment);
        std::vector<Opcode> opcodes;
        for (const auto& instruction : fragment.instructions()) {
            opcodes.push_back(instruction.opcode());
        }
        return opcodes;
    }
    static bool has(const std::vector<Opcode>& opcodes, Opcode opcode) {
        return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
    }
    // One texel, 8 bits a channel.
    static ShaderVMTexture texel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        // With a single level of 1 by 1 texel the coordinates make no difference, and tests may
        // leave them at zero. A byte of 128 is read as 128/255.
        return ShaderVMTexture(ShaderVMTexture::PixelOrder::RGBA, {{1, 1, {r, g, b, a}}});
    }

    // Must be declared before the reference below, whose initialiser starts the engine on this
    // host.
    TestHost host;
    RecordingGpu& gpu = host.startEngine();
    // Attribute slots: position 0, then what the layout has.
    const ShaderVM::Registers origin{};
};

TEST_F(BasicShaderTest, WithoutTextureCoordinatesThereIsNoTexAndTheColourIsTintedAndOffset) {
    const auto coloured = CTXMesh::quad(false, true, false);
    BasicShader shader(*coloured);
    shader.setColorTint(2, 1, 1, 1);
    shader.setColorOffset(0, 0.5, 0, 0);
    ShaderVM::Registers attributes{};
    // Without normals the colour moves up to slot 1; a mesh with normals has it in slot 2.
    attributes[1] = {0.5, 0.25, 1, 1};
    // Red is 0.5 × 2 = 1, green is 0.25 × 1 + 0.5 = 0.75; blue and alpha pass unchanged.
    expectColor(run(shader, attributes).fragment.color, {1, 0.75, 1, 1});
    EXPECT_FALSE(has(fragmentOpcodes(), Opcode::Tex));
    EXPECT_FALSE(shader.isUsingUV());

    const auto plain = CTXMesh::quad();
    BasicShader white(*plain);
    white.setColorTint(0.5, 0.5, 0.5, 1);
    white.setColorOffset(0.25, 0, 0, 0);
    // A mesh without colours counts as white: red is 1 × 0.5 + 0.25 = 0.75, the other two stay at
    // the tint of 0.5.
    expectColor(run(white, origin).fragment.color, {0.75, 0.5, 0.5, 1});
}

TEST_F(BasicShaderTest, PremultipliedTexelsAreDividedByTheirAlpha) {
    const auto mesh = CTXMesh::quad(false, true, true);
    BasicShader shader(*mesh, true, false, true, true);
    ShaderVM::Registers attributes{};
    attributes[1] = {1, 1, 0.5, 1};
    const ShaderVMTexture texture = texel(128, 64, 0, 128);
    const double a = 128 / 255.0;
    // The texel's red, 128/255, divided by its alpha, 128/255, gives 1, and its green of 64/255
    // gives 0.5. Alpha itself is not divided.
    expectColor(run(shader, attributes, &texture).fragment.color, {1, 0.5, 0, a});

    BasicShader straight(*mesh);
    // The same texel without the premultiplied option keeps its stored values, which shows that
    // the division belongs to that option.
    expectColor(run(straight, attributes, &texture).fragment.color, {128 / 255.0, 64 / 255.0, 0, a});
}

TEST_F(BasicShaderTest, AFullyTransparentPremultipliedTexelGivesTransparentBlack) {
    const auto mesh = CTXMesh::quad(false, true, true);
    BasicShader shader(*mesh, true, false, true, true);
    shader.setColorTint(2, 1.5, 1, 1);
    shader.setColorOffset(0.5, 0.5, 0.5, 0);
    ShaderVM::Registers attributes{};
    attributes[1] = {1, 1, 1, 1};
    const ShaderVMTexture transparent = texel(0, 0, 0, 0);
    const ShaderVector color = run(shader, attributes, &transparent).fragment.color;
    // Dividing by an alpha of 0 must not leave a NaN or an infinity, and either would fail this
    // comparison. The offset of 0.5 vanishes too, because it is scaled by the same alpha.
    EXPECT_EQ(color, (ShaderVector{0, 0, 0, 0}));
}

// Phones and WebGL 1 may offer no more than OpenGL ES 2.0's minimum limits.
TEST_F(BasicShaderTest, EveryVariantFitsOpenGlEs2sMinimumLimits) {
    for (int32_t variant = 0; variant < 32; ++variant) {
        // Each bit of the number switches one feature, which gives 32 combinations. Variant 21 is
        // 16 + 4 + 1: alpha test, texture coordinates and normals, without vertex colours or
        // premultiplied texels.
        const bool normals = variant & 1, rgba = variant & 2, uv = variant & 4, premul = variant & 8;
        const double alphaTest = variant & 16 ? 0.5 : 0;
        const auto mesh = CTXMesh::quad(normals, rgba, uv);
        BasicShader shader(*mesh, true, true, premul, uv, 0, false, alphaTest);
        shader.bind();
        const auto& program = static_cast<const RecordingGpu::Program&>(*gpu.program());
        const platform::ShaderBytecode vertex(program.vertexProgram(), platform::ShaderStage::Vertex);
        const platform::ShaderBytecode fragment(program.fragmentProgram(), platform::ShaderStage::Fragment);
        const platform::GlslTranslator glsl(vertex, fragment);
        // The comparison yields a text that is empty when the program fits, so a failure prints
        // the text along with the variant.
        EXPECT_EQ(platform::GlesProgramLimits::ES2_MINIMUM.exceededBy(
                      platform::GlesProgramLimits::neededBy(glsl, fragment)),
                  "")
            << "variant " << variant;
    }
}

TEST_F(BasicShaderTest, TheOffsetIsScaledByAlphaBeforeTheTint) {
    const auto mesh = CTXMesh::quad(false, true, false);
    BasicShader shader(*mesh);
    shader.setColorTint(1, 0, 0, 1);
    shader.setColorOffset(0, 0, 1, 0);
    ShaderVM::Registers attributes{};
    attributes[1] = {1, 1, 1, 1};
    // At full alpha a scaled and an unscaled offset look alike; the second half of the test tells
    // them apart.
    expectColor(run(shader, attributes).fragment.color, {1, 0, 1, 1});
    attributes[1] = {1, 1, 1, 0.5};
    // Blue is the offset 1 × alpha 0.5 = 0.5. Red stays 1, so the vertex colour itself is not
    // multiplied by alpha.
    expectColor(run(shader, attributes).fragment.color, {1, 0, 0.5, 0.5});
}

TEST_F(BasicShaderTest, TheAlphaTestKeepsTheThresholdAndDiscardsBelowIt) {
    const auto mesh = CTXMesh::quad(false, true, false);
    BasicShader shader(*mesh, false, false, false, false, 0, false, 0.5);
    ShaderVM::Registers attributes{};
    struct Case {
        double alpha;
        bool killed;
    };
    // The threshold is 0.5, and a fragment of exactly that alpha survives: the test discards what
    // is below it, not what equals it.
    for (const Case c : {Case{0.5, false}, Case{0.49, true}, Case{0.9, false}, Case{0, true}}) {
        attributes[1] = {1, 1, 1, c.alpha};
        const auto fragment = run(shader, attributes).fragment;
        EXPECT_EQ(fragment.killed, c.killed) << c.alpha;
        // The colour is compared only for fragments that survive, since a discarded one has no
        // result to draw.
        if (!c.killed) {
            expectColor(fragment.color, {1, 1, 1, c.alpha});
        }
    }
    EXPECT_TRUE(has(fragmentOpcodes(), Opcode::Kil));
    // The test applies to the final alpha, after tint and offset.
    shader.setColorOffset(0, 0, 0, 0.5);
    // On its own 0.4 lies below the threshold and would be discarded. It survives because the
    // offset raises alpha before the test.
    attributes[1] = {1, 1, 1, 0.4};
    EXPECT_FALSE(run(shader, attributes).fragment.killed);

    // A threshold of zero or less turns the test off at compile time: the program then has no Kil
    // instruction at all, rather than one that never fires.
    for (const double threshold : {0.0, -1.0, -0.5}) {
        BasicShader untested(*mesh, false, false, false, false, 0, false, threshold);
        attributes[1] = {1, 1, 1, 0.1};
        EXPECT_FALSE(run(untested, attributes).fragment.killed);
        EXPECT_FALSE(has(fragmentOpcodes(), Opcode::Kil)) << threshold;
    }
}

TEST_F(BasicShaderTest, NormalsAreLitByOneDirectionalLight) {
    const auto mesh = CTXMesh::quad(true, true, false);
    BasicShader shader(*mesh);
    shader.setLightDir(0, 0, 3);
    shader.setLightColor(0.5, 0.25, 1).setAmbientLight(0.1, 0.2, 0.3);
    ShaderVM::Registers attributes{};
    attributes[1] = {0, 0, 2, 0}; // not normalised: the program does it
    attributes[2] = {1, 1, 0.5, 0.5};
    // Both vectors are normalised, so their product is 1 and the light is ambient plus colour:
    // 0.6, 0.45, 1.3. Times the vertex colour 1, 1, 0.5 that gives 0.6, 0.45, 0.65. The blue light
    // of 1.3 is not cut to 1 first, which would give 0.5. Alpha is taken from the vertex unlit.
    expectColor(run(shader, attributes).fragment.color, {0.6, 0.45, 0.65, 0.5});

    // Light from behind: only the ambient colour.
    shader.setLightDir(0, 0, -1);
    // The product of normal and direction is -1 here and counts as 0, so light from behind does
    // not darken the ambient part. Blue is 0.3 × 0.5 = 0.15.
    expectColor(run(shader, attributes).fragment.color, {0.1, 0.2, 0.15, 0.5});
    // At 60 degrees: half the light.
    shader.setLightDir(std::sqrt(3.0), 0, 1);
    // The direction has length 2, so its z is 1/2. Red is 0.1 + 0.25 = 0.35, green 0.2 + 0.125 =
    // 0.325, blue (0.3 + 0.5) × 0.5 = 0.4.
    expectColor(run(shader, attributes).fragment.color, {0.35, 0.325, 0.4, 0.5});
    // A direction of length zero cannot be normalised. It must act as no light, leaving the
    // ambient colour, instead of spreading NaN.
    shader.setLightDir(0, 0, 0);
    expectColor(run(shader, attributes).fragment.color, {0.1, 0.2, 0.15, 0.5});

    // The rotation matrix turns the normal: a quarter turn about y brings +z onto +x.
    shader.setLightDir(1, 0, 0);
    M44 turn;
    turn.setRotRaw(0, 0, 1, 0, 1, 0, -1, 0, 0);
    // Takes effect because the runs above have already compiled the shader; a rotation set before
    // the first compile is lost.
    shader.setRotMatrix(turn);
    expectColor(run(shader, attributes).fragment.color, {0.6, 0.45, 0.65, 0.5});
}

TEST_F(BasicShaderTest, TheDefaultLightComesFromUpperLeftFront) {
    const auto mesh = CTXMesh::quad(true, false, false);
    BasicShader shader(*mesh);
    ShaderVM::Registers attributes{};
    attributes[1] = {0, 1, 0, 0};
    // The default direction has y = 0.5 and length √0.59, about 0.768. For a normal along +y the
    // light is that y after normalising, about 0.651. The three channels are equal, so the default
    // light is white with no ambient part.
    const double up = 0.5 / std::sqrt(0.09 + 0.25 + 0.25);
    expectColor(run(shader, attributes).fragment.color, {up, up, up, 1});
}

TEST_F(BasicShaderTest, MatrixTransformsThePositions) {
    const auto mesh = CTXMesh::quad();
    BasicShader shader(*mesh);
    M44 m;
    m.setTranslation(1, 2, 0).scale(2, 2, 2);
    shader.setMatrix(m);
    EXPECT_TRUE(shader.matrix().equals(m));
    ShaderVM::Registers attributes{};
    attributes[0] = {1, 1, 0.5, 1};
    // The scale is applied before the translation: x is 1 × 2 + 1 = 3, y is 1 × 2 + 2 = 4, z is
    // 0.5 × 2 = 1.
    expectColor(run(shader, attributes).vertex.position, {3, 4, 1, 1});

    // Computed in place and set back, as the interface tree does.
    M44 shift;
    shift.setTranslation(0, 0, 1);
    // The shader's own matrix is both an operand and the target, so mul() must not overwrite
    // values it still needs. The shift acts before the scale: z becomes (0.5 + 1) × 2 = 3, where
    // the other order would give 2.
    shader.matrix().mul(shift, shader.matrix());
    shader.setMatrix(shader.matrix());
    expectColor(run(shader, attributes).vertex.position, {3, 4, 3, 1});
}

TEST_F(BasicShaderTest, ConstantsReachTheGpuAtTheNextBind) {
    const auto mesh = CTXMesh::quad();
    BasicShader shader(*mesh);
    shader.setColorTint(0.5, 0.25, 0.125, 1);
    shader.bind();
    // The tint sits in the first four fragment constants. The lambda reads them anew at each call,
    // so it shows what the GPU holds at that moment.
    const auto tint = [&] {
        const auto& c = gpu.constants(ProgramType::Fragment);
        return std::vector<float>(c.begin(), c.begin() + 4);
    };
    EXPECT_EQ(tint(), (std::vector<float>{0.5f, 0.25f, 0.125f, 1}));
    shader.setColorTint(1, 0, 0, 1);
    // The setter has stored red 1 in the shader, but the GPU still holds the value of the earlier
    // bind.
    EXPECT_EQ(tint()[0], 0.5f);
    shader.bind();
    EXPECT_EQ(tint(), (std::vector<float>{1, 0, 0, 1}));

    // No normals: rotation, transform and white, no light constants; the light setters only
    // store their values.
    const auto lastVertexUpload = [&] {
        std::string last;
        for (const std::string& call : gpu.calls()) {
            // rfind() with position 0 tests for a prefix. The recorded calls pile up over the
            // test, so the loop keeps the last match.
            if (call.rfind("setProgramConstantsFromVector(Vertex", 0) == 0) {
                last = call;
            }
        }
        return last;
    };
    // Nine registers: four for the rotation, four for the transform and one for white.
    EXPECT_EQ(lastVertexUpload(), "setProgramConstantsFromVector(Vertex, 0, 9)");
    shader.setLightDir(1, 0, 0);
    shader.setAmbientLight(1, 1, 1).setLightColor(0, 0, 0);
    shader.bind();
    EXPECT_EQ(lastVertexUpload(), "setProgramConstantsFromVector(Vertex, 0, 9)");

    const auto lit = CTXMesh::quad(true, true, false);
    BasicShader litShader(*lit);
    litShader.bind();
    // Rotation, transform, then the light direction with the 1 in its w, ambient and colour.
    EXPECT_EQ(lastVertexUpload(), "setProgramConstantsFromVector(Vertex, 0, 11)");
    const auto& vertex = gpu.constants(ProgramType::Vertex);
    // Each register holds four floats and the first eight belong to the two matrices, so the light
    // direction starts at index 32 and its y is at 33.
    EXPECT_NEAR(vertex[8 * 4 + 1], 0.5 / std::sqrt(0.59), 1e-6);
    EXPECT_EQ(vertex[8 * 4 + 3], 1);
}

TEST_F(BasicShaderTest, SamplerStateFollowsTheOptions) {
    const auto mesh = CTXMesh::ring(16, 0.3, false, false, true);
    struct Case {
        bool blendLinearly, repeat, mipmap, compressed;
        int32_t lod;
    };
    // Over the three cases every switch is on at least once and off at least once, so an option
    // that is ignored or confused with another shows up.
    for (const Case c : {Case{true, false, true, false, 0}, Case{true, true, false, false, 0},
                         Case{false, false, false, true, -2}}) {
        BasicShader shader(*mesh, c.blendLinearly, c.repeat, false, c.mipmap, c.lod, c.compressed);
        shader.bind();
        const auto& program = static_cast<const RecordingGpu::Program&>(*gpu.program());
        const platform::ShaderBytecode fragment(program.fragmentProgram(), platform::ShaderStage::Fragment);
        const auto& use = fragment.samplers()[0];
        // An ASSERT, because the token of an unused sampler says nothing about the options.
        ASSERT_TRUE(use.used);
        EXPECT_EQ(use.token.filter == platform::SamplerFilter::Linear, c.blendLinearly);
        EXPECT_EQ(use.token.wrap == platform::SamplerWrap::Repeat, c.repeat);
        EXPECT_EQ(use.token.mip == platform::SamplerMip::Nearest, c.mipmap);
        EXPECT_EQ(use.token.mip == platform::SamplerMip::Disabled, !c.mipmap);
        EXPECT_EQ(use.token.compressed, c.compressed);
        EXPECT_EQ(use.token.lodBias, c.lod);
        EXPECT_FALSE(fragment.samplers()[1].used);
    }
}

TEST_F(BasicShaderTest, AttributeQueriesFollowTheSampleMesh) {
    const auto full = CTXMesh::quad(true, true, true);
    const auto bare = CTXMesh::quad();
    // Neither shader is ever bound: the answers depend on the mesh layout alone and need no
    // compiled program.
    const BasicShader fullShader(*full);
    const BasicShader bareShader(*bare);
    EXPECT_TRUE(fullShader.isUsingNormal() && fullShader.isUsingRGBA() && fullShader.isUsingUV());
    EXPECT_FALSE(bareShader.isUsingNormal() || bareShader.isUsingRGBA() || bareShader.isUsingUV());
    for (const BasicShader* shader : {&fullShader, &bareShader}) {
        // Sampler 0 is reported even for the bare layout, although a program without texture
        // coordinates samples nothing.
        EXPECT_TRUE(shader->isUsingTexSampler(0));
        EXPECT_FALSE(shader->isUsingTexSampler(1));
        EXPECT_FALSE(shader->isUsingParam1());
    }
}

TEST_F(BasicShaderTest, ARecompileKeepsTheSettingsAndRestartsTheRotationFromTheMatrix) {
    const auto mesh = CTXMesh::quad(true, false, false);
    RotatingShader shader(*mesh);
    M44 early;
    early.setRotRaw(0, 0, 1, 0, 1, 0, -1, 0, 0);
    shader.setRotMatrix(early); // lost: not compiled yet
    shader.setLightDir(0, 0, 1);
    ShaderVM::Registers attributes{};
    attributes[1] = {0, 0, 1, 0};
    // The lost rotation would have turned the normal onto +x, at right angles to the light, and
    // given black. White shows that it had no effect.
    expectColor(run(shader, attributes).fragment.color, {1, 1, 1, 1});

    shader.setColorTint(0.5, 0.5, 0.5, 1);
    shader.setRotMatrix(early);
    // Now that the shader is compiled the same rotation counts: the normal points along +x, the
    // light comes from +z, and nothing is lit.
    expectColor(run(shader, attributes).fragment.color, {0, 0, 0, 1});
    shader.unload();
    // The unload forces a new compile, which drops the rotation set by hand, so the normal faces
    // the light again. The tint of 0.5 survives because it is a setting of the shader and not of
    // the compiled program.
    expectColor(run(shader, attributes).fragment.color, {0.5, 0.5, 0.5, 1});

    M44 m;
    m.setTranslation(5, 6, 7).scale(2, 4, 8);
    const M44& rotate = shader._makeRotateMatrix(m);
    M44 expected;
    // Neither the translation 5, 6, 7 nor the scale 2, 4, 8 is left in the result: the three axes
    // have length 1, and their signs are reversed.
    expected.setRotRaw(-1, 0, 0, 0, -1, 0, 0, 0, -1);
    EXPECT_TRUE(rotate.equals(expected)) << rotate.toString();
}

TEST_F(BasicShaderTest, EveryVariantTranslatesToValidGlsl) {
    std::vector<GlslShader> shaders;
    for (int layout = 0; layout < 8; ++layout) {
        const auto mesh = CTXMesh::quad((layout & 1) != 0, (layout & 2) != 0, (layout & 4) != 0);
        // Two extremes for each layout: every option off, with -1 leaving out the alpha test, or
        // every option on. Eight layouts make 16 programs.
        for (const bool everything : {false, true}) {
            BasicShader shader(*mesh, everything, everything, everything, everything, everything ? 1 : 0,
                               false, everything ? 0.5 : -1);
            shader.bind();
            const auto& program = static_cast<const RecordingGpu::Program&>(*gpu.program());
            const platform::ShaderBytecode vertex(program.vertexProgram(), platform::ShaderStage::Vertex);
            const platform::ShaderBytecode fragment(program.fragmentProgram(),
                                                    platform::ShaderStage::Fragment);
            const platform::GlslTranslator glsl(vertex, fragment);
            // The vertex program is translated in both forms the flag offers, so each program adds
            // three sources and the list ends with 48.
            shaders.push_back({glsl.vertexShader(false), platform::ShaderStage::Vertex});
            shaders.push_back({glsl.vertexShader(true), platform::ShaderStage::Vertex});
            shaders.push_back({glsl.fragmentShader(), platform::ShaderStage::Fragment});
        }
    }
    // The sources are gathered and checked in one call; the returned text is empty when none of
    // them has an error.
    EXPECT_EQ(glslangErrors(shaders), "");
}

} // namespace
