/*
 * Feeds the bytecode decoder byte arrays and checks either the decoded tokens or the text of the
 * ShaderBytecodeError it throws. Valid programs come straight from the test writer. Broken ones
 * are made by changing a byte of a valid program, cutting or adding bytes, or passing the writer a
 * token it does not check. The decoder is told which stage the caller expects, so a valid program
 * for the other stage is an error too. The last test applies seeded random damage and lets no
 * other exception type pass.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/gpu/ShaderBytecode.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;

using Writer = ShaderBytecodeTestWriter;

TEST(ShaderBytecode, DecodesEveryTokenField) {
    Writer writer(ShaderStage::Fragment);
    // Mask 5 is x and z (1 + 4), and swz(3, 2, 1, 0) packs to 27. The sampler list is number,
    // dimension, wrap, mip, filter, lod bias. Nearly all values differ from zero, so a decoder
    // that mixed up or skipped a field would show.
    writer.op(Opcode::Add, toTmp(3, 5), vary(2, swz(3, 2, 1, 0)), vc(27, 0))
        .tex(toOut(), tmp(3), {7, 1, 1, 2, 1, -8})
        .kil(tmp(1, 255));
    const ShaderBytecode code(writer.bytes, ShaderStage::Fragment);

    // ASSERT rather than EXPECT, because the lines below index the list and must not run if it is
    // shorter.
    ASSERT_EQ(code.instructions().size(), 3u);
    const ShaderInstruction& add = code.instructions()[0];
    EXPECT_EQ(add.opcode(), Opcode::Add);
    EXPECT_EQ(add.destination.type, RegisterType::Temporary);
    EXPECT_EQ(add.destination.number, 3);
    EXPECT_EQ(add.destination.writeMask, 5);
    EXPECT_EQ(add.sources[0].type, RegisterType::Varying);
    // Component 0 sits in the lowest two bits: 27 is binary 00 01 10 11, so component 0 reads 3
    // and component 3 reads 0.
    EXPECT_EQ(add.sources[0].component(0), 3);
    EXPECT_EQ(add.sources[0].component(3), 0);
    EXPECT_EQ(add.sources[1].number, 27);

    const SamplerToken& sampler = code.instructions()[1].sampler;
    EXPECT_EQ(sampler.number, 7);
    EXPECT_EQ(sampler.dimension, SamplerDimension::Cube);
    EXPECT_EQ(sampler.wrap, SamplerWrap::Repeat);
    EXPECT_EQ(sampler.mip, SamplerMip::Linear);
    EXPECT_EQ(sampler.filter, SamplerFilter::Linear);
    // The bias is a signed byte counted in eighths of a level, so -8 becomes -1.0.
    EXPECT_DOUBLE_EQ(sampler.lodBiasLevels(), -1.0);
    // The sampler table is indexed by sampler number, not by order of use: the single tex marks
    // entry 7 and leaves entry 0 unused.
    EXPECT_TRUE(code.samplers()[7].used);
    EXPECT_FALSE(code.samplers()[0].used);

    EXPECT_EQ(code.instructions()[2].opcode(), Opcode::Kil);
    EXPECT_EQ(code.instructions()[2].sources[0].swizzle, 255);
}

TEST(ShaderBytecode, DecodesIndirectSourcesAndTheHeaderOnlyProgram) {
    Writer writer(ShaderStage::Vertex);
    // The second operand stands for a constant whose index is component 2 of temporary 3, plus 5.
    writer.op(Opcode::M44, toOut(), va(0), indirect(RegisterType::Temporary, 3, 2, 5));
    const ShaderBytecode code(writer.bytes, ShaderStage::Vertex);
    const SourceToken& matrix = code.instructions()[0].sources[1];
    EXPECT_TRUE(matrix.indirect);
    // For an indirect source the number is that of the index register, not of a constant; the
    // constant is only known when the program runs.
    EXPECT_EQ(matrix.number, 3);
    EXPECT_EQ(matrix.indirectOffset, 5);
    EXPECT_EQ(matrix.indexType, RegisterType::Temporary);
    EXPECT_EQ(matrix.indexComponent, 2);

    // A program of just the seven header bytes is valid and has no instructions, unlike an empty
    // byte array, which is rejected as a truncated header.
    EXPECT_TRUE(
        ShaderBytecode(Writer(ShaderStage::Vertex).bytes, ShaderStage::Vertex).instructions().empty());
}

// One rejected input: the bytes, the stage the decoder is asked for, and the text its error must
// contain.
struct Corrupt {
    const char* name;
    ShaderStage stage;
    std::vector<uint8_t> bytes;
    // Compared as a substring, so it may leave out a prefix such as the instruction number.
    const char* message;
};

// Takes the program by value, so the base programs shared by many cases stay intact. The position
// must lie inside the array; it is not checked.
std::vector<uint8_t> withByte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// Cuts bytes off the end. A drop larger than the array would wrap around in size_t, so callers
// must keep it within the size.
std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

// The smallest program with an instruction. The source depends on the stage, since attributes are
// readable only in vertex programs and varyings, here, only in fragment programs; with the wrong
// one a test would hit that error instead of its own.
std::vector<uint8_t> movProgram(ShaderStage stage) {
    return Writer(stage).op(Opcode::Mov, toOut(), stage == ShaderStage::Vertex ? va(0) : vary(0)).bytes;
}

std::vector<Corrupt> corruptInputs() {
    const auto V = ShaderStage::Vertex, F = ShaderStage::Fragment;
    const auto vertexMov = movProgram(V), fragmentMov = movProgram(F);
    // The writer is a temporary and op() and tex() return a reference to it, so the bytes have to
    // be copied out within this statement; a reference to them would dangle.
    const auto fragmentTex = Writer(F).tex(toOut(), vary(0), {}).bytes;
    // Offsets follow the layout: 7 header bytes, then 24 per instruction. In an instruction the
    // opcode takes bytes 0-3, the destination 4-7, the first source 8-15, and the second source or
    // sampler 16-23. So 7 + 12 is the type byte of the first source and 7 + 20 the tag of the
    // sampler token. Setting byte 9 to 1 adds 1 << 16 to the opcode, which gives 65536. M44 at
    // constant 125 reads rows 125 to 128, one past the limit.
    return {
        {"empty", V, {}, "truncated header (0 bytes)"},
        {"short header", V, {0xA0, 1, 0, 0}, "truncated header (4 bytes)"},
        {"format tag", V, withByte(vertexMov, 0, 0xA1), "wrong header tags"},
        {"type tag", V, withByte(vertexMov, 5, 0), "wrong header tags"},
        {"version", V, withByte(vertexMov, 1, 2), "unsupported format version 2"},
        {"shader type", V, withByte(vertexMov, 6, 2), "unknown shader type 2"},
        {"wrong stage", F, vertexMov, "fragment program expected"},
        {"truncated instruction", V, truncated(vertexMov, 1),
         "instruction 0: truncated instruction: 23 of 24 bytes"},
        {"trailing bytes", V, Writer(V).op(Opcode::Mov, toOut(), va(0)).raw({0, 0, 0}).bytes,
         "instruction 1: truncated instruction: 3 of 24 bytes"},
        {"unknown opcode", V, withByte(vertexMov, 7, 26), "unknown opcode 26"},
        {"opcode high bytes", V, withByte(vertexMov, 9, 1), "unknown opcode 65536"},
        {"attribute out of range", V, Writer(V).op(Opcode::Mov, toOut(), va(8)).bytes,
         "source register out of range: attribute 8 (limit 8)"},
        {"vertex constant out of range", V, Writer(V).op(Opcode::Mov, toOut(), vc(128)).bytes,
         "source register out of range: constant 128 (limit 128)"},
        {"fragment constant out of range", F, Writer(F).op(Opcode::Mov, toOut(), vc(28)).bytes,
         "source register out of range: constant 28 (limit 28)"},
        {"matrix rows out of range", V, Writer(V).op(Opcode::M44, toOut(), va(0), vc(125)).bytes,
         "source register out of range: constant 128 (limit 128)"},
        {"temporary out of range", V, Writer(V).op(Opcode::Mov, toTmp(8), va(0)).bytes,
         "destination register out of range: temporary 8 (limit 8)"},
        {"second output", F, Writer(F).op(Opcode::Mov, {RegisterType::Output, 1, 15}, vary(0)).bytes,
         "destination register out of range: output 1 (limit 1)"},
        {"varying out of range", F, Writer(F).op(Opcode::Mov, toOut(), vary(8)).bytes,
         "source register out of range: varying 8 (limit 8)"},
        {"sampler out of range", F, withByte(fragmentTex, 7 + 16, 8),
         "sampler register out of range: sampler 8 (limit 8)"},
        {"register type", V, withByte(vertexMov, 7 + 12, 6), "unknown source register type 6"},
        {"destination type", V, withByte(vertexMov, 7 + 7, 9), "unknown destination register type 9"},
        {"write to constant", V, Writer(V).op(Opcode::Mov, {RegisterType::Constant, 0, 15}, va(0)).bytes,
         "constant register is not writable here"},
        {"write to varying in fragment", F, Writer(F).op(Opcode::Mov, toVary(0), vary(0)).bytes,
         "varying register is not writable here"},
        {"read output", V, Writer(V).op(Opcode::Mov, toTmp(0), {RegisterType::Output, 0}).bytes,
         "output register is not readable here"},
        {"read attribute in fragment", F, Writer(F).op(Opcode::Mov, toOut(), va(0)).bytes,
         "attribute register is not readable here"},
        {"read varying in vertex", V, Writer(V).op(Opcode::Mov, toOut(), vary(0)).bytes,
         "varying register is not readable here"},
        {"sampler as source", F,
         Writer(F).op(Opcode::Add, toOut(), vary(0), {RegisterType::Sampler, 0}).bytes,
         "sampler register is not readable here"},
        {"empty mask", V, Writer(V).op(Opcode::Mov, toOut(0), va(0)).bytes, "invalid write mask 0"},
        {"mask high bits", V, Writer(V).op(Opcode::Mov, toOut(31), va(0)).bytes, "invalid write mask 31"},
        {"source flags", V, withByte(vertexMov, 7 + 15, 0x40), "invalid source flags 64"},
        {"indirect in fragment", F,
         Writer(F).op(Opcode::Mov, toOut(), indirect(RegisterType::Temporary, 0, 0, 0)).bytes,
         "indirect addressing is only allowed on vertex constants"},
        {"indirect on a temporary", V,
         Writer(V)
             .op(Opcode::Mov, toOut(),
                 {RegisterType::Temporary, 0, 0xE4, true, 0, RegisterType::Attribute, 0})
             .bytes,
         "indirect addressing is only allowed on vertex constants"},
        {"index register type", V,
         Writer(V).op(Opcode::Mov, toOut(), indirect(RegisterType::Output, 0, 0, 0)).bytes,
         "invalid index register type 3"},
        {"index component", V,
         withByte(Writer(V).op(Opcode::Mov, toOut(), indirect(RegisterType::Attribute, 0, 0, 0)).bytes,
                  7 + 14, 4),
         "index register component must be 0-3, is 4"},
        {"index register out of range", V,
         Writer(V).op(Opcode::Mov, toOut(), indirect(RegisterType::Attribute, 9, 0, 0)).bytes,
         "index register out of range: attribute 9 (limit 8)"},
        {"tex in vertex", V, Writer(V).tex(toOut(), va(0), {}).bytes,
         "tex is only allowed in a fragment program"},
        {"kil in vertex", V, Writer(V).kil(va(0)).bytes, "kil is only allowed in a fragment program"},
        {"tex without sampler", F, withByte(fragmentTex, 7 + 20, 1), "sampler token expected"},
        {"sampler dimension", F, Writer(F).tex(toOut(), vary(0), {0, 2}).bytes, "invalid sampler state"},
        {"sampler mip", F, Writer(F).tex(toOut(), vary(0), {0, 0, 0, 3}).bytes, "invalid sampler state"},
        {"sampler filter", F, Writer(F).tex(toOut(), vary(0), {0, 0, 0, 0, 2}).bytes,
         "invalid sampler state"},
        {"sampler wrap", F, Writer(F).tex(toOut(), vary(0), {0, 0, 2}).bytes, "invalid sampler state"},
        {"sampler reserved", F, withByte(fragmentTex, 7 + 19, 1), "reserved sampler bits set"},
        {"sampler states differ", F,
         Writer(F).tex(toTmp(0), vary(0), {1, 0, 0, 0, 0}).tex(toOut(), vary(0), {1, 0, 1, 0, 0}).bytes,
         "instruction 1: sampler 1 used with two different states"},
    };
}

TEST(ShaderBytecode, RejectsCorruptInputWithAClearMessage) {
    for (const Corrupt& input : corruptInputs()) {
        // Names the failing case in the output, as all cases share the same check lines.
        SCOPED_TRACE(input.name);
        try {
            ShaderBytecode code(input.bytes, input.stage);
            // Reached only if the constructor did not throw; without it a wrongly accepted program
            // would pass silently.
            ADD_FAILURE() << "accepted";
        } catch (const ShaderBytecodeError& error) {
            EXPECT_NE(std::string(error.what()).find(input.message), std::string::npos) << error.what();
        }
    }
}

// Counterpart of the case above where two uses of a sampler differ in wrap and are rejected: here
// number, dimension, wrap, mip and filter agree and only the bias changes from 8 to 0.
TEST(ShaderBytecode, SamplersMayDifferInLodBiasOnly) {
    Writer writer(ShaderStage::Fragment);
    writer.tex(toTmp(0), vary(0), {2, 0, 1, 1, 1, 8}).tex(toOut(), vary(0), {2, 0, 1, 1, 1, 0});
    const ShaderBytecode code(writer.bytes, ShaderStage::Fragment);
    // The table keeps the token of the first use, 8, not the 0 of the second.
    EXPECT_EQ(code.samplers()[2].token.lodBias, 8);
}

// Random corruption of valid programs either decodes or fails with ShaderBytecodeError.
TEST(ShaderBytecode, SurvivesRandomCorruption) {
    // The base mixes a matrix operation, an indirect constant and a one-source operation, so that
    // damage can reach many of the decoder's checks.
    Writer writer(ShaderStage::Vertex);
    writer.op(Opcode::M44, toOut(), va(0), vc(0))
        .op(Opcode::Add, toVary(1, 7), va(3, 27), indirect(RegisterType::Temporary, 1, 3, 4))
        .op(Opcode::Nrm, toTmp(2), vc(5));
    // A fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(1234);
    int32_t accepted = 0;
    for (int32_t round = 0; round < 5000; ++round) {
        std::vector<uint8_t> bytes = writer.bytes;
        // One to three bytes are overwritten per round. A new value may equal the old one, so some
        // rounds leave the program as it was.
        const int32_t flips = 1 + static_cast<int32_t>(random() % 3);
        for (int32_t i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        // About one round in four is also cut to a random shorter length, which can be zero.
        if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        // Only ShaderBytecodeError is caught. Another exception type leaves the loop and fails the
        // test.
        try {
            accepted +=
                static_cast<int32_t>(ShaderBytecode(bytes, ShaderStage::Vertex).instructions().size() > 0);
        } catch (const ShaderBytecodeError&) {}
    }
    // Guards against a test that proves nothing: if each round were rejected, the decoding of
    // instructions would hardly have been exercised.
    EXPECT_GT(accepted, 0);
}

} // namespace
