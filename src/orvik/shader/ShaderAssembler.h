/*
 * Declares a chained writer of shader bytecode together with the numbers that the bytecode and the
 * register references share: register types, swizzles, write masks, sampler settings and opcodes.
 * Control runs from an opcode call, which states how many operands are due, through the
 * destination and then the sources, to the next opcode call or flush. The byte buffer, the
 * constant store pointer and four operand counters are the state that all these calls share.
 * Because the counters describe the open instruction, operands belong to the opcode called last,
 * and flush or toString has to come after the final operand.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ShaderParameters;
class ShaderRegisterReference;

// Writes the bytecode of one shader stage. An opcode call opens an instruction; its destination
// and sources follow as further calls, so one instruction reads as one chain. The counts of an
// instruction are checked when the next one opens, or at flush.
//
// Layout: a 7-byte header, then 24-byte instructions (opcode, destination token, two 8-byte
// source tokens), all little-endian.
class ShaderAssembler {
public:
    // The types are numbered separately from the registers in them, so constant 0 and temporary 0
    // are different registers. ShaderRegisterReference keeps one of these values in registerType.
    static constexpr int32_t REG_ATTRIBUTE = 0;
    static constexpr int32_t REG_CONSTANT = 1;
    static constexpr int32_t REG_TEMPORARY = 2;
    static constexpr int32_t REG_OUTPUT = 3;
    static constexpr int32_t REG_VARYING = 4;
    static constexpr int32_t REG_SAMPLER = 5;

    // A swizzle packs four component indices, x = 0 to w = 3, at two bits each, with the first
    // lane in the lowest bits. XYZW is 0 + 1*4 + 2*16 + 3*64 = 228; WZYX is 3 + 2*4 + 1*16 + 0*64
    // = 27.
    static constexpr int32_t COMPONENT_XXXX = 0;
    static constexpr int32_t COMPONENT_YYYY = 85;
    static constexpr int32_t COMPONENT_ZZZZ = 170;
    static constexpr int32_t COMPONENT_WWWW = 255;
    static constexpr int32_t COMPONENT_XYZW = 228;
    static constexpr int32_t COMPONENT_WZYX = 27;

    // One bit per component, so masks combine by addition or OR: x, y and z give 1 + 2 + 4 = 7. A
    // mask chooses which components are written, a swizzle which are read, and the two encodings
    // are not interchangeable.
    static constexpr int32_t MASK_X = 1;
    static constexpr int32_t MASK_Y = 2;
    static constexpr int32_t MASK_Z = 4;
    static constexpr int32_t MASK_W = 8;
    static constexpr int32_t MASK_XY = 3;
    static constexpr int32_t MASK_XYZ = 7;
    static constexpr int32_t MASK_XYZW = 15;
    static constexpr int32_t MASK_YZW = 14;
    static constexpr int32_t MASK_ZW = 12;
    static constexpr int32_t MASK_XZ = 5;
    static constexpr int32_t MASK_YZ = 6;
    static constexpr int32_t MASK_YW = 10;

    // The groups are numbered from 0 independently and are plain integers, so the compiler accepts
    // them in any position. Keep to the parameter order of sampler: dimension, wrap, mip, filter.
    static constexpr int32_t DIMENSION_2D = 0;
    static constexpr int32_t DIMENSION_CUBE = 1;
    static constexpr int32_t WRAP_CLAMP = 0;
    static constexpr int32_t WRAP_REPEAT = 1;
    static constexpr int32_t MIP_DISABLED = 0;
    static constexpr int32_t MIP_NEAREST = 1;
    static constexpr int32_t MIP_LINEAR = 2;
    static constexpr int32_t FILTER_NEAREST = 0;
    static constexpr int32_t FILTER_LINEAR = 1;

    // These numbers go into the bytecode as they stand, so changing one changes the meaning of
    // programs already written. The sequence has gaps, from 26 to 38 and at 43.
    static constexpr int32_t OP_MOV = 0;
    static constexpr int32_t OP_ADD = 1;
    static constexpr int32_t OP_SUB = 2;
    static constexpr int32_t OP_MUL = 3;
    static constexpr int32_t OP_DIV = 4;
    static constexpr int32_t OP_RCP = 5;
    static constexpr int32_t OP_MIN = 6;
    static constexpr int32_t OP_MAX = 7;
    static constexpr int32_t OP_FRC = 8;
    static constexpr int32_t OP_SQT = 9;
    static constexpr int32_t OP_RSQ = 10;
    static constexpr int32_t OP_POW = 11;
    static constexpr int32_t OP_LOG = 12;
    static constexpr int32_t OP_EXP = 13;
    static constexpr int32_t OP_NRM = 14;
    static constexpr int32_t OP_SIN = 15;
    static constexpr int32_t OP_COS = 16;
    static constexpr int32_t OP_CRS = 17;
    static constexpr int32_t OP_DP3 = 18;
    static constexpr int32_t OP_DP4 = 19;
    static constexpr int32_t OP_ABS = 20;
    static constexpr int32_t OP_NEG = 21;
    static constexpr int32_t OP_SAT = 22;
    static constexpr int32_t OP_M33 = 23;
    static constexpr int32_t OP_M44 = 24;
    static constexpr int32_t OP_M34 = 25;
    static constexpr int32_t OP_KIL = 39;
    static constexpr int32_t OP_TEX = 40;
    static constexpr int32_t OP_SGE = 41;
    static constexpr int32_t OP_SLT = 42;
    static constexpr int32_t OP_SEQ = 44;
    static constexpr int32_t OP_SNE = 45;

    // Instruction n starts at byte HEADER_SIZE + n * INSTRUCTION_SIZE, so a program of three
    // instructions takes 7 + 3 * 24 = 79 bytes.
    static constexpr size_t HEADER_SIZE = 7;
    static constexpr size_t INSTRUCTION_SIZE = 24;

    // The store is held by raw pointer, which does not keep it alive; the caller must hold its
    // shared_ptr for as long as the assembler uses it.
    explicit ShaderAssembler(bool isFragmentShader, ShaderParameters* param = nullptr);

    static int32_t swizzle(int32_t a, int32_t b, int32_t c, int32_t d);

    ShaderAssembler& mov();
    ShaderAssembler& add();
    ShaderAssembler& sub();
    ShaderAssembler& mul();
    ShaderAssembler& div();
    ShaderAssembler& rcp();
    ShaderAssembler& min();
    ShaderAssembler& max();
    ShaderAssembler& frc();
    ShaderAssembler& sqt();
    ShaderAssembler& rsq();
    ShaderAssembler& pow();
    ShaderAssembler& log();
    ShaderAssembler& exp();
    ShaderAssembler& nrm();
    ShaderAssembler& sin();
    ShaderAssembler& cos();
    ShaderAssembler& crs();
    ShaderAssembler& dp3();
    ShaderAssembler& dp4();
    ShaderAssembler& abs();
    ShaderAssembler& neg();
    ShaderAssembler& sat();
    // ShaderVM takes the second source of a matrix instruction as the first of several consecutive
    // registers, one row in each: three rows for m33 and m34, four for m44.
    ShaderAssembler& m33();
    ShaderAssembler& m44();
    ShaderAssembler& m34();
    // ShaderVM discards the fragment when the first swizzled component of the source is below
    // zero, and writes no register.
    ShaderAssembler& kil();
    ShaderAssembler& tex();
    ShaderAssembler& sge();
    ShaderAssembler& slt();
    ShaderAssembler& seq();
    ShaderAssembler& sne();

    ShaderAssembler& destiny(int32_t registerType, int32_t registerNumber = 0, int32_t writeMask = 15);
    ShaderAssembler& destinyTmp(int32_t registerNumber, int32_t writeMask = 15);
    ShaderAssembler& out();
    ShaderAssembler& source(int32_t registerType, int32_t registerNumber = 0, int32_t swizzle = 228);
    ShaderAssembler& sourceTmp(int32_t registerNumber, int32_t swizzle = 228);
    ShaderAssembler& sourceConst(int32_t registerNumber, int32_t swizzle = 228);
    // The default -1 lies outside both masks (0 to 15) and swizzles (0 to 255), so it can't be
    // mistaken for a real value of either.
    ShaderAssembler& tmp(int32_t registerNumber = 0, int32_t swizzleormask = -1);
    ShaderAssembler& ref(const ShaderRegisterReference& ref, int32_t swizzleOverride = -1);
    // ShaderVM finds the register at run time as floor(index component) + indirectOffset: a
    // component of 2.7 with offset 5 reads register 7. In such a source token the register number
    // names the index register, not the register finally read.
    ShaderAssembler& indirectSource(int32_t indexRegisterComponent, int32_t indexRegisterType,
                                    int32_t indirectOffset, int32_t registerNumber = 0,
                                    int32_t swizzle = 228);
    ShaderAssembler& sampler(int32_t dimension, int32_t wrap, int32_t mip, int32_t filter,
                             int32_t samplerRegister, int32_t lod = 0, bool compressed = false);
    ShaderAssembler& sampler2d(int32_t samplerIndex, bool repeat, bool mipmap, bool linear, int32_t lod = 0,
                               bool compressed = false);

    // Filters texture texid by hand from its four nearest texels; the colour ends in
    // temporary t0, and t1 to t5 are overwritten. Needs a ShaderParameters store.
    ShaderAssembler& bilinearSample(int32_t texid, int32_t texWidth, int32_t texHeight, int32_t t0,
                                    int32_t t1, int32_t t2, int32_t t3, int32_t t4, int32_t t5,
                                    const ShaderRegisterReference& uvref, bool texRepeap);

    // Closes the open instruction and hands back the assembler's own buffer.
    const std::vector<uint8_t>& flush();
    // Closes the open instruction; one line for the header, one per instruction.
    std::string toString();

protected:
    // Appending may reallocate the buffer, so pointers or spans into the bytes do not outlast
    // further opcode or operand calls.
    std::vector<uint8_t> code;
    ShaderParameters* param;

private:
    // Operands due and operands written for the open instruction. All start at zero, so the first
    // opcode call finds nothing owed by an instruction before it.
    int32_t _dstReq = 0;
    int32_t _srcReq = 0;
    int32_t _dstWritten = 0;
    int32_t _srcWritten = 0;

    ShaderAssembler& open(int32_t opcode, int32_t dstReq, int32_t srcReq);
    void closeInstruction(int32_t nextDstReq, int32_t nextSrcReq);
    void beginSource();
    void writeSourceToken(int32_t registerNumber, int32_t indirectOffset, int32_t swizzle,
                          int32_t registerType, int32_t indexRegisterType, int32_t indexRegisterComponent,
                          bool indirect);
    void writeByte(int32_t value);
    void writeShort(int32_t value);
    void writeInt(int32_t value);
};
