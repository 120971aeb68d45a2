/*
 * Follows a shader program through its life: the first bind runs the compile hooks and uploads the
 * bytecode, later binds send the current constants, and unload, dispose or destruction frees the
 * GPU program. Small subclasses supply the hooks and expose counters and register references, so
 * the tests can change values between binds and compare what a recording GPU received. The
 * remaining tests check that instructions written in the hooks come out as the expected bytes. The
 * global CTX, with its registry and current shader, is reset around each test, and a bind fails
 * unless the host has provided a GPU.
 */
#include "orvik/resources/CTXShaderProgram.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/OrvikError.h"
#include "orvik/math/M44.h"
#include "orvik/shader/ShaderError.h"
#include "platform/gpu/ShaderBytecode.h"
#include "shader/ShaderAssemblerBytes.h"

namespace {

using Ref = ShaderRegisterReference;
using platform::ProgramType;
using platform::RecordingGpu;

// Fragment: out = tint. Vertex: out = matrix × position.
class TintShader : public CTXShaderProgram {
public:
    using CTXShaderProgram::_fragParam;
    using CTXShaderProgram::unload;

    // Counted in the fragment hook, which runs once for each compile.
    int32_t compiles = 0;
    // Placeholders until the hooks store the references they allocate. Values can be set through
    // them only after a bind, and each recompile replaces them.
    Ref tint{ShaderAssembler::REG_CONSTANT};
    Ref matrix{ShaderAssembler::REG_CONSTANT};
    // Values the shader wants before its first compile live here.
    double red = 0.5;
    // Set it before the first bind: the vertex hook passes its address when it allocates the
    // matrix constant.
    M44 transform;

protected:
    void compileFragmentProgram() override {
        ++compiles;
        // Reads red at compile time, so changing that field later has no effect until the program
        // is compiled again.
        tint = float4(red, 0.25, 0.125, 1);
        mov().out().ref(tint);
    }
    void compileVertexProgram() override {
        // A matrix takes four constant registers, one for each row, which is why the tests expect
        // a vertex upload of four.
        matrix = float16(&transform);
        m44().out().ref(Ref::attribute(0)).ref(matrix);
    }
};

// Together with the vertex text below, the exact bytes expected for TintShader: seven bytes of
// header and one instruction of 24, which makes the 31 seen in the upload call.
constexpr const char* TINT_FRAGMENT =
    "a0 01 00 00 00 a1 01"
    " 00 00 00 00  00 00 0f 03  00 00 00 e4 01 00 00 00  00 00 00 00 00 00 00 00";
constexpr const char* TINT_VERTEX =
    "a0 01 00 00 00 a1 00"
    " 18 00 00 00  00 00 0f 03  00 00 00 e4 00 00 00 00  00 00 00 e4 01 00 00 00";

class CTXShaderProgramTest : public testing::Test {
protected:
    // The reset comes first so that no program or registry entry of an earlier test is left. No
    // GPU is provided here: each test asks the host for one, which lets a test check a bind
    // without it.
    CTXShaderProgramTest() {
        CTX::resetForTests();
        CTX::init(host.platform());
    }
    // Runs while the host still exists, because members are destroyed after this body.
    ~CTXShaderProgramTest() override { CTX::resetForTests(); }

    // The first `floats` constants of a stage as the GPU holds them.
    std::vector<double> constants(const RecordingGpu& gpu, ProgramType type, size_t floats) const {
        // The caller must not ask for more floats than the stage holds, or the range would run
        // past the end of the vector.
        const std::vector<float>& held = gpu.constants(type);
        return {held.begin(), held.begin() + static_cast<std::ptrdiff_t>(floats)};
    }

    // Call it only while a program is set, that is after a bind, as the pointer is dereferenced
    // unchecked. The cast throws if the program is not a recorded one.
    static const RecordingGpu::Program& program(const RecordingGpu& gpu) {
        return dynamic_cast<const RecordingGpu::Program&>(*gpu.program());
    }

    // Compares addresses, so it finds this very object and not an equal one.
    static bool registered(const CTXManaged& managed) {
        const auto& list = CTX::ctx().managedList();
        return std::find(list.begin(), list.end(), &managed) != list.end();
    }

    TestHost host;
};

TEST_F(CTXShaderProgramTest, CompilesAtTheFirstBindOnlyAndUploadsBothStages) {
    RecordingGpu& gpu = host.provideGpu();
    TintShader shader;
    EXPECT_EQ(shader.compiles, 0);
    EXPECT_EQ(gpu.count(RecordingGpu::Op::CreateProgram), 0);
    // Drops what was recorded before the bind, so the list below can be compared as a whole, from
    // its first call.
    gpu.clearCalls();

    shader.bind();
    // The order counts: the program is created, filled and set before its constants are sent. The
    // counts are registers, one for the tint and four for the matrix.
    EXPECT_EQ(gpu.calls(), (std::vector<std::string>{
                               "createProgram(program#1)",
                               "program#1.upload(31, 31)",
                               "setProgram(program#1)",
                               "setProgramConstantsFromVector(Fragment, 0, 1)",
                               "setProgramConstantsFromVector(Vertex, 0, 4)",
                           }));
    EXPECT_EQ(program(gpu).vertexProgram(), hexBytes(TINT_VERTEX));
    EXPECT_EQ(program(gpu).fragmentProgram(), hexBytes(TINT_FRAGMENT));

    shader.bind();
    EXPECT_EQ(shader.compiles, 1);
    EXPECT_EQ(gpu.count(RecordingGpu::Op::CreateProgram), 1);
    EXPECT_EQ(gpu.count(RecordingGpu::Op::UploadProgram), 1);
    // The second bind reuses the compiled program but still sets it again, since another shader
    // may have been bound in between.
    EXPECT_EQ(gpu.count(RecordingGpu::Op::SetProgram), 2);
}

TEST_F(CTXShaderProgramTest, UploadedBytecodeIsAWellFormedProgramOfEachStage) {
    RecordingGpu& gpu = host.provideGpu();
    TintShader shader;
    shader.bind();
    // Parses the uploaded bytes as a reader of the bytecode would, where the test above compares
    // them with a fixed text.
    const platform::ShaderBytecode vertex(program(gpu).vertexProgram(), platform::ShaderStage::Vertex);
    const platform::ShaderBytecode fragment(program(gpu).fragmentProgram(), platform::ShaderStage::Fragment);
    EXPECT_EQ(vertex.instructions().size(), 1u);
    EXPECT_EQ(fragment.instructions().size(), 1u);
}

TEST_F(CTXShaderProgramTest, EveryBindUploadsTheCurrentConstantsFromRegisterZero) {
    RecordingGpu& gpu = host.provideGpu();
    TintShader shader;
    shader.transform.setTranslation(5, 6, 7);
    shader.bind();
    EXPECT_EQ(constants(gpu, ProgramType::Fragment, 4), (std::vector<double>{0.5, 0.25, 0.125, 1}));
    // The rows are sent one after another, so the translation 5, 6, 7 ends up in the fourth
    // component of the first three registers.
    EXPECT_EQ(constants(gpu, ProgramType::Vertex, 16),
              (std::vector<double>{1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}));

    shader.tint.setValue4(1, 2, 3, 4);
    shader.matrix.setMatrix(M44().scale(2, 3, 4));
    EXPECT_EQ(constants(gpu, ProgramType::Fragment, 4), (std::vector<double>{0.5, 0.25, 0.125, 1}))
        << "values reach the GPU only at the next bind";
    shader.bind();
    EXPECT_EQ(constants(gpu, ProgramType::Fragment, 4), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(constants(gpu, ProgramType::Vertex, 16),
              (std::vector<double>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}));
    // Two binds with two stages each make four uploads. The setters in between added none.
    EXPECT_EQ(gpu.count(RecordingGpu::Op::SetProgramConstants), 4);
}

TEST_F(CTXShaderProgramTest, BindMakesTheProgramCTXsCurrentShader) {
    host.provideGpu();
    TintShader first;
    TintShader second;
    first.bind();
    EXPECT_EQ(CTX::ctx().getCurrentShader(), &first);
    second.bind();
    // This bind has nothing to compile, yet it must take the place back from the second shader.
    first.bind();
    EXPECT_EQ(CTX::ctx().getCurrentShader(), &first);
}

TEST_F(CTXShaderProgramTest, UnloadFreesTheProgramAndTheNextBindCompilesWithFreshStores) {
    RecordingGpu& gpu = host.provideGpu();
    TintShader shader;
    shader.bind();
    // A copy taken before the unload, so it goes on pointing at the constants of the first
    // compile.
    Ref stale = shader.tint;

    shader.unload();
    EXPECT_EQ(gpu.count(RecordingGpu::Op::Dispose), 1);
    // The program is also taken off the GPU, so nothing that was freed stays set.
    EXPECT_EQ(gpu.program(), nullptr);

    shader.red = 0.75;
    shader.bind();
    EXPECT_EQ(shader.compiles, 2);
    EXPECT_EQ(gpu.count(RecordingGpu::Op::CreateProgram), 2);
    EXPECT_NE(shader.tint.owner, stale.owner);
    // Numbering starts again at 0 with each compile, so the old and new references name the same
    // register and differ only in their owner.
    EXPECT_EQ(shader.tint.registerNumber, 0);
    // The new store already holds 0.75: the hook ran again and read the changed field.
    EXPECT_EQ(shader._fragParam->values, (std::vector<double>{0.75, 0.25, 0.125, 1}));

    stale.setValue4(9, 9, 9, 9);
    shader.bind();
    EXPECT_EQ(constants(gpu, ProgramType::Fragment, 4), (std::vector<double>{0.75, 0.25, 0.125, 1}))
        << "a reference of the earlier compile no longer reaches the GPU";
}

TEST_F(CTXShaderProgramTest, DisposeLeavesTheRegistryAndFreesTheProgramOnce) {
    RecordingGpu& gpu = host.provideGpu();
    TintShader shader;
    EXPECT_TRUE(registered(shader));
    shader.bind();

    shader.dispose();
    EXPECT_FALSE(registered(shader));
    EXPECT_EQ(gpu.count(RecordingGpu::Op::Dispose), 1);
    EXPECT_EQ(gpu.program(), nullptr);
    // Disposing twice is allowed, and the count below stays at 1 because the program was already
    // freed.
    shader.dispose();
    EXPECT_EQ(gpu.count(RecordingGpu::Op::Dispose), 1);
}

TEST_F(CTXShaderProgramTest, DisposeOfAProgramNeverBoundTouchesNoGpu) {
    RecordingGpu& gpu = host.provideGpu();
    TintShader shader;
    shader.dispose();
    EXPECT_FALSE(registered(shader));
    // The GPU program is created at the first bind, so a shader that was never bound has nothing
    // to free.
    EXPECT_EQ(gpu.count(RecordingGpu::Op::Dispose), 0);
}

TEST_F(CTXShaderProgramTest, DestroyingAProgramLeavesNoTraceInCTX) {
    RecordingGpu& gpu = host.provideGpu();
    const CTXManaged* address = nullptr;
    {
        TintShader shader;
        shader.bind();
        // Kept for comparing only. After the block the object is gone and the pointer must not be
        // dereferenced.
        address = &shader;
    }
    const auto& list = CTX::ctx().managedList();
    EXPECT_EQ(std::find(list.begin(), list.end(), address), list.end());
    // CTX must forget the shader here as well, or it would keep a pointer to a destroyed object as
    // its current shader.
    EXPECT_EQ(CTX::ctx().getCurrentShader(), nullptr);
    EXPECT_EQ(gpu.count(RecordingGpu::Op::Dispose), 1);
}

class BrokenShader : public CTXShaderProgram {
public:
    int32_t compiles = 0;

protected:
    void compileFragmentProgram() override {
        ++compiles;
        // Gives the instruction a destination but no source, which the assembler rejects with the
        // message checked below.
        mov().out();
    }
};

TEST_F(CTXShaderProgramTest, AssemblerErrorsSurfaceFromEveryBindAndNothingIsUploaded) {
    RecordingGpu& gpu = host.provideGpu();
    BrokenShader shader;
    for (int32_t attempt = 1; attempt <= 2; ++attempt) {
        // Caught by hand because EXPECT_THROW would check the type but not the message. The
        // ADD_FAILURE reports a bind that does not throw at all.
        try {
            shader.bind();
            ADD_FAILURE() << "bind of a broken program succeeded";
        } catch (const ShaderError& error) {
            EXPECT_STREQ(error.what(), "Source destiny requirement not matched");
        }
        // A failed compile is not remembered as done: the next bind runs the hook again and
        // reports the same error.
        EXPECT_EQ(shader.compiles, attempt);
    }
    EXPECT_EQ(gpu.count(RecordingGpu::Op::UploadProgram), 0);
    EXPECT_EQ(gpu.count(RecordingGpu::Op::SetProgram), 0);
    // Whether a program had already been created when the error struck is left open; what counts
    // is that each one created was freed again.
    EXPECT_EQ(gpu.count(RecordingGpu::Op::CreateProgram), gpu.count(RecordingGpu::Op::Dispose));
    EXPECT_EQ(CTX::ctx().getCurrentShader(), nullptr);
}

TEST_F(CTXShaderProgramTest, BindWithoutAGpuContextFails) {
    TintShader shader;
    EXPECT_THROW(shader.bind(), OrvikError);
    // The missing context is noticed before the hooks run, so the failed bind costs no compile.
    EXPECT_EQ(shader.compiles, 0);
}

TEST_F(CTXShaderProgramTest, AReplacedContextGetsAFreshCompileAndKeepsItsOwnProgram) {
    RecordingGpu& lost = host.provideGpu();
    TintShader shader;
    shader.bind();
    // The shader is not told about the loss. The next bind has to notice that the context is
    // another one and compile again, although its old program still exists.
    lost.loseDevice();
    RecordingGpu& fresh = host.provideGpu();

    shader.bind();
    EXPECT_EQ(shader.compiles, 2);
    EXPECT_EQ(fresh.count(RecordingGpu::Op::CreateProgram), 1);
    // The new context receives the same bytes, so compiling again repeats the whole program.
    EXPECT_EQ(program(fresh).fragmentProgram(), hexBytes(TINT_FRAGMENT));
    EXPECT_EQ(lost.count(RecordingGpu::Op::Dispose), 0) << "the replaced context frees its own";
}

// Writes one program through every part of the front.
class FrontShader : public CTXShaderProgram {
public:
    // This and the next method are public doors to the instruction writer and the constant
    // allocator, letting a test call them when no hook is running.
    void writeOutsideAHook() { mov(); }
    void allocateOutsideAHook() { float1(1); }

protected:
    void compileFragmentProgram() override {
        const Ref pair = float2(1, 2);
        // Fits behind the pair in the same register, so register 0 holds 1, 2, 3 and an unused 0.
        const Ref scalar = float1(3);
        // Three floats no longer fit into the one component left of register 0, so this starts
        // register 1, and the next vector fills register 2.
        const Ref vector3 = float3(4, 5, 6);
        const Ref vector4 = float4(7, 8, 9, 10);
        // Allocated without a source matrix. It takes the four registers after the vectors, and
        // the test leaves their contents unchecked.
        const Ref matrix = float16();
        const Ref t0 = Ref::temp(0);
        // The options differ between the two texture reads, so an argument that is dropped or
        // passed on in the wrong place changes the bytes.
        tex().ref(t0).ref(Ref::varying(1)).sampler2d(1, true, false, true, 2, true);
        tex()
            .ref(Ref::temp(1))
            .ref(Ref::varying(1))
            .sampler(ShaderAssembler::DIMENSION_CUBE, ShaderAssembler::WRAP_CLAMP,
                     ShaderAssembler::MIP_LINEAR, ShaderAssembler::FILTER_LINEAR, 2, 3);
        // Takes a single source and no destination, unlike the other instructions of this hook.
        kil().ref(t0.x());
        mul().ref(t0, MASK_XY).ref(scalar).ref(pair, COMPONENT_YYYY);
        m44().ref(t0).ref(vector3).ref(matrix);
        add().out().ref(t0).ref(vector4);
    }
    // Indirect sources address vertex constants only.
    void compileVertexProgram() override {
        mov().ref(Ref::temp(2)).indirectSource(1, ShaderAssembler::REG_TEMPORARY, 4, 5, swizzle(3, 2, 1, 0));
    }
};

TEST_F(CTXShaderProgramTest, TheFrontForwardsEveryArgument) {
    RecordingGpu& gpu = host.provideGpu();
    FrontShader shader;
    shader.bind();
    // The comparison covers the instructions without the header, one line of 24 bytes for each of
    // the six written in the hook.
    EXPECT_EQ(instructionBytes(program(gpu).fragmentProgram()),
              hexBytes("28 00 00 00  00 00 0f 02  01 00 00 e4 04 00 00 00  01 00 02 00 05 01 10 10"
                       " 28 00 00 00  01 00 0f 02  01 00 00 e4 04 00 00 00  02 00 03 00 05 10 00 12"
                       " 27 00 00 00  00 00 00 00  00 00 00 00 02 00 00 00  00 00 00 00 00 00 00 00"
                       " 03 00 00 00  00 00 0f 02  00 00 00 aa 01 00 00 00  00 00 00 55 01 00 00 00"
                       " 18 00 00 00  00 00 0f 02  01 00 00 24 01 00 00 00  03 00 00 e4 01 00 00 00"
                       " 01 00 00 00  00 00 0f 03  00 00 00 e4 02 00 00 00  02 00 00 e4 01 00 00 00"));
    EXPECT_EQ(instructionBytes(program(gpu).vertexProgram()),
              hexBytes("00 00 00 00  02 00 0f 02  05 00 04 1b 01 02 01 80  00 00 00 00 00 00 00 00"));
    // Shows the packing of the constants: the pair and the scalar share the first register, and
    // each 0 fills a component that nothing was allocated to.
    EXPECT_EQ(constants(gpu, ProgramType::Fragment, 12),
              (std::vector<double>{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 10}));
}

TEST_F(CTXShaderProgramTest, TheFrontWritesOnlyInsideTheCompileHooks) {
    host.provideGpu();
    FrontShader shader;
    EXPECT_THROW(shader.writeOutsideAHook(), ShaderError);
    EXPECT_THROW(shader.allocateOutsideAHook(), ShaderError);
    shader.bind();
    // The front closes again once the bind has finished, so a compiled program cannot be extended
    // from outside.
    EXPECT_THROW(shader.writeOutsideAHook(), ShaderError);
    EXPECT_THROW(shader.indirectSource(0, 1, 0), ShaderError);
}

// Every opcode of the front opens the assembler's instruction of the same name.
class OpcodeShader : public CTXShaderProgram {
public:
    // One row per instruction: the method that opens it, the opcode expected in the bytes, and the
    // number of sources it needs to be complete.
    struct Op {
        CTXShaderProgram& (OpcodeShader::*open)();
        int32_t opcode;
        int32_t sources;
    };
    // Read by both the hook and the test, so the program's order and the expected order cannot
    // drift apart. The methods are inherited; a pointer to a member of the base converts to one of
    // the derived class.
    static std::vector<Op> ops() {
        return {{&OpcodeShader::abs, 20, 1}, {&OpcodeShader::add, 1, 2},  {&OpcodeShader::cos, 16, 1},
                {&OpcodeShader::crs, 17, 2}, {&OpcodeShader::div, 4, 2},  {&OpcodeShader::dp3, 18, 2},
                {&OpcodeShader::dp4, 19, 2}, {&OpcodeShader::exp, 13, 1}, {&OpcodeShader::frc, 8, 1},
                {&OpcodeShader::kil, 39, 1}, {&OpcodeShader::log, 12, 1}, {&OpcodeShader::m33, 23, 2},
                {&OpcodeShader::m34, 25, 2}, {&OpcodeShader::m44, 24, 2}, {&OpcodeShader::max, 7, 2},
                {&OpcodeShader::min, 6, 2},  {&OpcodeShader::mov, 0, 1},  {&OpcodeShader::mul, 3, 2},
                {&OpcodeShader::neg, 21, 1}, {&OpcodeShader::nrm, 14, 1}, {&OpcodeShader::pow, 11, 2},
                {&OpcodeShader::rcp, 5, 1},  {&OpcodeShader::rsq, 10, 1}, {&OpcodeShader::sat, 22, 1},
                {&OpcodeShader::seq, 44, 2}, {&OpcodeShader::sge, 41, 2}, {&OpcodeShader::sin, 15, 1},
                {&OpcodeShader::slt, 42, 2}, {&OpcodeShader::sne, 45, 2}, {&OpcodeShader::sqt, 9, 1},
                {&OpcodeShader::sub, 2, 2},  {&OpcodeShader::tex, 40, 2}};
    }

protected:
    void compileFragmentProgram() override {
        for (const Op& op : ops()) {
            (this->*op.open)();
            // Without this case kil would get one operand too many.
            const int32_t destinations = op.opcode == ShaderAssembler::OP_KIL ? 0 : 1;
            const bool sampling = op.opcode == ShaderAssembler::OP_TEX;
            // Adds the registers the instruction still needs: mul takes 1 + 2 = 3, kil takes 0 + 1
            // = 1. For tex it is 1 + 2 - 1 = 2, because its last source is the sampler added
            // below. The same temporary serves everywhere, since the program is never run.
            for (int32_t i = 0; i < destinations + op.sources - (sampling ? 1 : 0); ++i) {
                ref(Ref::temp(1));
            }
            if (sampling) {
                sampler2d(0, false, false, false);
            }
        }
    }
};

TEST_F(CTXShaderProgramTest, EveryOpcodeOfTheFrontOpensItsInstruction) {
    RecordingGpu& gpu = host.provideGpu();
    OpcodeShader shader;
    shader.bind();
    const std::vector<uint8_t> code = instructionBytes(program(gpu).fragmentProgram());
    const std::vector<OpcodeShader::Op> ops = OpcodeShader::ops();
    // Checked before the loop indexes the bytes. With 32 rows of 24 bytes the code must be 768
    // bytes long.
    ASSERT_EQ(code.size(), ops.size() * ShaderAssembler::INSTRUCTION_SIZE);
    for (size_t i = 0; i < ops.size(); ++i) {
        // The opcode is the first byte of an instruction, so stepping by the instruction size
        // visits one opcode per row.
        EXPECT_EQ(code[i * ShaderAssembler::INSTRUCTION_SIZE], ops[i].opcode) << "instruction " << i;
    }
}

TEST_F(CTXShaderProgramTest, TheBaseReadsNoOptionalVertexAttributes) {
    TintShader shader;
    // TintShader overrides none of these queries, so the base class answers. No bind and no GPU is
    // needed for that.
    const CTXShaderProgram& base = shader;
    EXPECT_FALSE(base.isUsingNormal());
    EXPECT_FALSE(base.isUsingParam1());
    EXPECT_FALSE(base.isUsingRGBA());
    EXPECT_FALSE(base.isUsingUV());
    EXPECT_FALSE(base.isUsingTexSampler(0));
}

} // namespace
