/*
 * Builds small vertex and fragment programs as bytecode, translates them to GLSL ES and checks the
 * text in two ways: exact lines must appear in it, and the glslang validator must accept the
 * shaders. Pair turns two writers into bytecode for the translator, and expectValid runs the
 * validator over both vertex variants and the fragment shader. The last test feeds the validator a
 * wrong shader, so that its silence elsewhere means something.
 */
#include <gtest/gtest.h>

#include "platform/gles/GlslTranslator.h"
#include "shader/GlslValidator.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;

using Writer = ShaderBytecodeTestWriter;
constexpr auto V = ShaderStage::Vertex;
constexpr auto F = ShaderStage::Fragment;

// The stage is fixed by position, vertex first, so a swapped pair has to be built by hand, as the
// order test does.
struct Pair {
    ShaderBytecode vertex, fragment;
    Pair(const Writer& v, const Writer& f) : vertex(v.bytes, V), fragment(f.bytes, F) {}
    GlslTranslator translate() const { return GlslTranslator(vertex, fragment); }
};

void expectValid(const GlslTranslator& glsl) {
    EXPECT_EQ(glslangErrors(glsl.vertexShader(false), V), "");
    EXPECT_EQ(glslangErrors(glsl.vertexShader(true), V), "");
    EXPECT_EQ(glslangErrors(glsl.fragmentShader(), F), "");
}

// Serves the cases whose expected line is in the fragment shader. The writer is moved out into the
// returned value before the temporary at the head of the chain dies.
Writer positionOnly() { return std::move(Writer(V).op(Opcode::Mov, toOut(), va(0))); }

struct StatementCase {
    const char* name;
    Writer vertex, fragment;
    const char* expected; // a line of the vertex shader, or of the fragment shader
};

std::vector<StatementCase> statementCases() {
    const auto vertexOp = [](Opcode opcode, TestDestination d, TestSource a, TestSource b) {
        return std::move(Writer(V).op(Opcode::Mov, toOut(), va(0)).op(opcode, d, a, b));
    };
    const auto vertexUnary = [](Opcode opcode, TestDestination d, TestSource a) {
        return std::move(Writer(V).op(Opcode::Mov, toOut(), va(0)).op(opcode, d, a));
    };
    const auto fragmentOp = [](Writer w) { return w; };
    // Mask bits 1, 2, 4 and 8 stand for x, y, z and w. In the first case mask 5 keeps lanes x and
    // z, so the swizzle y, z, w, x shrinks to yw. Matrix opcodes take one constant per lane: m44
    // from vc4 with mask 4 writes z from vc[6], and m34 with mask 9 loses w because it has three
    // rows. The indirect matrix adds the row to the offset, 4 + 3 = 7 for the last. A bias of -4
    // comes out as -0.5, in eighths.
    return {
        {"mask and swizzle", vertexOp(Opcode::Add, toTmp(1, 5), va(2, swz(1, 2, 3, 0)), vc(3, 0)), Writer(F),
         "vt1.xz = (va2.yw + vc[3].xx);"},
        {"full write", vertexOp(Opcode::Mul, toVary(2), va(1), vc(0, swz(3, 2, 1, 0))), Writer(F),
         "v2 = (va1.xyzw * vc[0].wzyx);"},
        {"single lane compare", vertexOp(Opcode::Sge, toTmp(0, 8), va(1), va(2)), Writer(F),
         "vt0.w = float(va1.w >= va2.w);"},
        {"vector compare", vertexOp(Opcode::Sne, toTmp(0, 3), va(1), va(2)), Writer(F),
         "vt0.xy = vec2(notEqual(va1.xy, va2.xy));"},
        {"dot product splat", vertexOp(Opcode::Dp3, toTmp(0, 6), va(1), va(2)), Writer(F),
         "vt0.yz = vec2(dot(va1.xyz, va2.xyz));"},
        {"normalise keeps w", vertexUnary(Opcode::Nrm, toTmp(0, 12), va(1)), Writer(F),
         "vt0.z = normalize(va1.xyz).z;"},
        {"cross product", vertexOp(Opcode::Crs, toTmp(0), va(1), va(2, swz(1, 2, 0, 3))), Writer(F),
         "vt0.xyz = cross(va1.xyz, va2.yzx);"},
        {"m33 rows", vertexOp(Opcode::M33, toTmp(0, 7), va(1), vc(4)), Writer(F),
         "vt0.xyz = vec3(dot(va1.xyz, vc[4].xyz), dot(va1.xyz, vc[5].xyz), dot(va1.xyz, vc[6].xyz));"},
        {"m44 one lane", vertexOp(Opcode::M44, toTmp(0, 4), va(1), vc(4)), Writer(F),
         "vt0.z = dot(va1.xyzw, vc[6].xyzw);"},
        {"m34 drops w", vertexOp(Opcode::M34, toTmp(0, 9), va(1), vc(4)), Writer(F),
         "vt0.x = dot(va1.xyzw, vc[4].xyzw);"},
        {"indirect",
         vertexUnary(Opcode::Mov, toTmp(0), indirect(RegisterType::Attribute, 3, 1, 7, swz(2, 2, 2, 2))),
         Writer(F), "vt0 = vc[vcIndex(floor(va3.y) + 7.0)].zzzz;"},
        {"indirect matrix rows",
         vertexOp(Opcode::M44, toOut(), va(0), indirect(RegisterType::Temporary, 1, 0, 4)), Writer(F),
         "dot(va0.xyzw, vc[vcIndex(floor(vt1.x) + 7.0)].xyzw)"},
        {"reciprocal", vertexUnary(Opcode::Rcp, toTmp(0, 1), va(1)), Writer(F), "vt0.x = (1.0 / va1.x);"},
        {"saturate", vertexUnary(Opcode::Sat, toTmp(0, 1), va(1)), Writer(F),
         "vt0.x = clamp(va1.x, 0.0, 1.0);"},
        {"kil", positionOnly(), fragmentOp(std::move(Writer(F).kil(vary(1, swz(3, 0, 0, 0))))),
         "if (v1.w < 0.0) discard;"},
        {"tex 2D with bias", positionOnly(),
         fragmentOp(std::move(Writer(F).tex(toOut(3), vary(1), {2, 0, 1, 1, 1, -4}))),
         "oc.xy = texture2D(fs2, v1.xy, -0.5).xy;"},
        {"tex cube", positionOnly(),
         fragmentOp(std::move(Writer(F).tex(toTmp(0), vary(0, swz(2, 1, 0, 3)), {5, 1}))),
         "ft0 = textureCube(fs5, v0.zyx);"},
        {"fragment constants", positionOnly(),
         fragmentOp(std::move(Writer(F).op(Opcode::Mov, toOut(), vc(27)))), "oc = fc[27].xyzw;"},
    };
}

TEST(GlslTranslator, MapsEachInstructionToOneStatement) {
    for (const StatementCase& c : statementCases()) {
        SCOPED_TRACE(c.name);
        const GlslTranslator glsl = Pair(c.vertex, c.fragment).translate();
        // Joined so that one search serves expected lines from either stage.
        const std::string both = glsl.vertexShader(false) + glsl.fragmentShader();
        EXPECT_NE(both.find(c.expected), std::string::npos) << both;
        expectValid(glsl);
    }
}

// The program's depth runs from 0 to w and GL's from -w to w, so z * 2 - w sends 0 to -w and w to
// w. Passing true changes the sign of y as well.
TEST(GlslTranslator, RemapsDepthAndFlipsYForRenderTargets) {
    const GlslTranslator glsl = Pair(positionOnly(), Writer(F)).translate();
    EXPECT_NE(glsl.vertexShader(false).find("gl_Position = vec4(op.x, op.y, op.z * 2.0 - op.w, op.w);"),
              std::string::npos);
    EXPECT_NE(glsl.vertexShader(true).find("gl_Position = vec4(op.x, -op.y, op.z * 2.0 - op.w, op.w);"),
              std::string::npos);
    EXPECT_NE(glsl.fragmentShader().find("gl_FragColor = oc;"), std::string::npos);
}

TEST(GlslTranslator, DeclaresWhatTheProgramsUseAndStartsRegistersAtZero) {
    Writer vertex(V);
    vertex.op(Opcode::M44, toOut(), va(0), vc(4))
        .op(Opcode::Mov, toVary(1), va(5))
        .op(Opcode::Mov, toTmp(6), va(5));
    Writer fragment(F);
    // v3 is read here but not written by the vertex program, so the vertex shader must still
    // declare it and set it to zero to match the fragment shader's input.
    fragment.op(Opcode::Mul, toOut(), vary(1), vary(3)).op(Opcode::Add, toTmp(2), vc(2), vary(3));
    const GlslTranslator glsl = Pair(vertex, fragment).translate();
    const std::string& v = glsl.vertexShader(false);
    const std::string& f = glsl.fragmentShader();
    // Bits 0 and 5 stand for va0 and va5. The m44 reads four rows from vc4 up to vc7, which makes
    // 8 constants; the fragment program's highest is fc2, which makes 3.
    EXPECT_EQ(glsl.attributeMask(), 0b100001u);
    EXPECT_EQ(glsl.vertexConstantCount(), 8);
    EXPECT_EQ(glsl.fragmentConstantCount(), 3);
    for (const char* line :
         {"attribute vec4 va0;", "attribute vec4 va5;", "uniform vec4 vc[8];", "varying vec4 v1;",
          "varying vec4 v3;", "v3 = vec4(0.0);", "vec4 vt6 = vec4(0.0);"})
        EXPECT_NE(v.find(line), std::string::npos) << line;
    EXPECT_EQ(v.find("va1"), std::string::npos);
    // The index helper is left out here because no source is indirect.
    EXPECT_EQ(v.find("vcIndex"), std::string::npos);
    for (const char* line :
         {"uniform vec4 fc[3];", "varying vec4 v1;", "vec4 ft2 = vec4(0.0);", "vec4 oc = vec4(0.0);"})
        EXPECT_NE(f.find(line), std::string::npos) << line;
    expectValid(glsl);

    const GlslTranslator indirectGlsl =
        Pair(std::move(Writer(V).op(Opcode::Mov, toOut(), indirect(RegisterType::Constant, 2, 0, 0))),
             Writer(F))
            .translate();
    // An index known only at run time can reach any register, so the whole array of 128 is
    // declared. The helper clamps: -3 gives 0 and 200 gives 127.
    EXPECT_EQ(indirectGlsl.vertexConstantCount(), 128);
    EXPECT_NE(indirectGlsl.vertexShader(false).find(
                  "int vcIndex(float i) { return i >= 0.0 ? int(min(i, 127.0)) : 0; }"),
              std::string::npos);
}

TEST(GlslTranslator, EmptyProgramsStillValidate) { expectValid(Pair(Writer(V), Writer(F)).translate()); }

TEST(GlslTranslator, NeedsAVertexThenAFragmentProgram) {
    // Both programs are constructed before the check, so the error can come from the translator's
    // constructor alone.
    const ShaderBytecode vertex(Writer(V).bytes, V), fragment(Writer(F).bytes, F);
    EXPECT_THROW(GlslTranslator(fragment, vertex), ShaderBytecodeError);
}

TEST(GlslValidator, RejectsInvalidShaders) {
    EXPECT_NE(glslangErrors("#version 100\nvoid main() { gl_Position = vec3(1.0); }\n", V), "");
}

} // namespace
