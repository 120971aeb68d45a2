/*
 * Builds shader bytecode by appending to one byte vector. After a header of 7 bytes each
 * instruction takes 24: 4 for the opcode, 4 for the destination and two source places of 8. An
 * opcode call opens an instruction and states how many operands it needs; the operand calls append
 * their bytes and are counted. The next opcode, flush() or toString() closes the instruction,
 * which checks the counts and fills unused source places with zeros. Bytes land in call order, so
 * a statement must read opcode, destination, sources.
 */
#include "orvik/shader/ShaderAssembler.h"

#include "orvik/shader/ShaderError.h"
#include "orvik/shader/ShaderParameters.h"
#include "orvik/shader/ShaderRegisterReference.h"

namespace {
constexpr int32_t FORMAT_TAG = 0xA0;
constexpr int32_t FORMAT_VERSION = 1;
constexpr int32_t SHADER_TYPE_TAG = 0xA1;
constexpr int32_t SOURCE_PLACES = 2;
constexpr size_t SOURCE_TOKEN_SIZE = 8;
constexpr int32_t INDIRECT_FLAG = 0x80;
constexpr int32_t COMPRESSED_FORMAT = 1;
} // namespace

ShaderAssembler::ShaderAssembler(bool isFragmentShader, ShaderParameters* store) : param(store) {
    writeByte(FORMAT_TAG);
    writeInt(FORMAT_VERSION);
    writeByte(SHADER_TYPE_TAG);
    writeByte(isFragmentShader ? 1 : 0);
}

// Packs four component numbers at two bits each, the first in the lowest bits: 0, 1, 2, 3 gives
// 192 + 32 + 4 + 0 = 228. Each must be 0 to 3, because a larger one would run into its neighbour's
// bits.
int32_t ShaderAssembler::swizzle(int32_t a, int32_t b, int32_t c, int32_t d) {
    return d * 64 + c * 16 + b * 4 + a;
}

// The two numbers are the destinations and sources the instruction must receive before it is
// closed.
ShaderAssembler& ShaderAssembler::mov() { return open(OP_MOV, 1, 1); }
ShaderAssembler& ShaderAssembler::add() { return open(OP_ADD, 1, 2); }
ShaderAssembler& ShaderAssembler::sub() { return open(OP_SUB, 1, 2); }
ShaderAssembler& ShaderAssembler::mul() { return open(OP_MUL, 1, 2); }
ShaderAssembler& ShaderAssembler::div() { return open(OP_DIV, 1, 2); }
ShaderAssembler& ShaderAssembler::rcp() { return open(OP_RCP, 1, 1); }
ShaderAssembler& ShaderAssembler::min() { return open(OP_MIN, 1, 2); }
ShaderAssembler& ShaderAssembler::max() { return open(OP_MAX, 1, 2); }
ShaderAssembler& ShaderAssembler::frc() { return open(OP_FRC, 1, 1); }
ShaderAssembler& ShaderAssembler::sqt() { return open(OP_SQT, 1, 1); }
ShaderAssembler& ShaderAssembler::rsq() { return open(OP_RSQ, 1, 1); }
ShaderAssembler& ShaderAssembler::pow() { return open(OP_POW, 1, 2); }
ShaderAssembler& ShaderAssembler::log() { return open(OP_LOG, 1, 1); }
ShaderAssembler& ShaderAssembler::exp() { return open(OP_EXP, 1, 1); }
ShaderAssembler& ShaderAssembler::nrm() { return open(OP_NRM, 1, 1); }
ShaderAssembler& ShaderAssembler::sin() { return open(OP_SIN, 1, 1); }
ShaderAssembler& ShaderAssembler::cos() { return open(OP_COS, 1, 1); }
ShaderAssembler& ShaderAssembler::crs() { return open(OP_CRS, 1, 2); }
ShaderAssembler& ShaderAssembler::dp3() { return open(OP_DP3, 1, 2); }
ShaderAssembler& ShaderAssembler::dp4() { return open(OP_DP4, 1, 2); }
ShaderAssembler& ShaderAssembler::abs() { return open(OP_ABS, 1, 1); }
ShaderAssembler& ShaderAssembler::neg() { return open(OP_NEG, 1, 1); }
ShaderAssembler& ShaderAssembler::sat() { return open(OP_SAT, 1, 1); }
ShaderAssembler& ShaderAssembler::m33() { return open(OP_M33, 1, 2); }
ShaderAssembler& ShaderAssembler::m44() { return open(OP_M44, 1, 2); }
ShaderAssembler& ShaderAssembler::m34() { return open(OP_M34, 1, 2); }
// No destination: beginSource() fills that place with zeros ahead of the single source.
ShaderAssembler& ShaderAssembler::kil() { return open(OP_KIL, 0, 1); }
ShaderAssembler& ShaderAssembler::tex() { return open(OP_TEX, 1, 2); }
ShaderAssembler& ShaderAssembler::sge() { return open(OP_SGE, 1, 2); }
ShaderAssembler& ShaderAssembler::slt() { return open(OP_SLT, 1, 2); }
ShaderAssembler& ShaderAssembler::seq() { return open(OP_SEQ, 1, 2); }
ShaderAssembler& ShaderAssembler::sne() { return open(OP_SNE, 1, 2); }

ShaderAssembler& ShaderAssembler::destiny(int32_t registerType, int32_t registerNumber, int32_t writeMask) {
    writeShort(registerNumber);
    writeByte(writeMask);
    writeByte(registerType);
    ++_dstWritten;
    return *this;
}

ShaderAssembler& ShaderAssembler::destinyTmp(int32_t registerNumber, int32_t writeMask) {
    return destiny(REG_TEMPORARY, registerNumber, writeMask);
}

ShaderAssembler& ShaderAssembler::out() { return destiny(REG_OUTPUT, 0, MASK_XYZW); }

ShaderAssembler& ShaderAssembler::source(int32_t registerType, int32_t registerNumber, int32_t swizzle) {
    writeSourceToken(registerNumber, 0, swizzle, registerType, 0, 0, false);
    return *this;
}

ShaderAssembler& ShaderAssembler::sourceTmp(int32_t registerNumber, int32_t swizzle) {
    return source(REG_TEMPORARY, registerNumber, swizzle);
}

ShaderAssembler& ShaderAssembler::sourceConst(int32_t registerNumber, int32_t swizzle) {
    return source(REG_CONSTANT, registerNumber, swizzle);
}

// Whether the register is written or read follows from its position: in
// mul().tmp(t0).tmp(t0).tmp(t5, COMPONENT_XXXX) the first tmp is the destination and the other two
// are sources. The second argument is accordingly a write mask or a swizzle, and -1 stands for all
// four components.
ShaderAssembler& ShaderAssembler::tmp(int32_t registerNumber, int32_t swizzleormask) {
    if (_dstWritten == 0) {
        return destinyTmp(registerNumber, swizzleormask == -1 ? MASK_XYZW : swizzleormask);
    }
    return sourceTmp(registerNumber, swizzleormask == -1 ? COMPONENT_XYZW : swizzleormask);
}

ShaderAssembler& ShaderAssembler::ref(const ShaderRegisterReference& ref, int32_t swizzleOverride) {
    // Testing _dstReq as well sends the operand of kil, which has no destination, to the source
    // branch.
    if (_dstReq == 1 && _dstWritten == 0) {
        return destiny(ref.registerType, ref.registerNumber, ref.writeMask);
    }
    return source(ref.registerType, ref.registerNumber,
                  swizzleOverride == -1 ? ref.swizzle : swizzleOverride);
}

ShaderAssembler& ShaderAssembler::indirectSource(int32_t indexRegisterComponent, int32_t indexRegisterType,
                                                 int32_t indirectOffset, int32_t registerNumber,
                                                 int32_t swizzle) {
    // Any bit outside the lowest two is refused: 3 passes, while 4 and -1 throw.
    if ((indexRegisterComponent & ~3) != 0) {
        throw ShaderError("IndexRegisterComponent arg must 0-3, is " +
                          std::to_string(indexRegisterComponent));
    }
    writeSourceToken(registerNumber, indirectOffset, swizzle, REG_CONSTANT, indexRegisterType,
                     indexRegisterComponent, true);
    return *this;
}

ShaderAssembler& ShaderAssembler::sampler(int32_t dimension, int32_t wrap, int32_t mip, int32_t filter,
                                          int32_t samplerRegister, int32_t lod, bool compressed) {
    beginSource();
    writeShort(samplerRegister);
    writeByte(lod);
    writeByte(0);
    writeByte(REG_SAMPLER);
    // Two settings share a byte, one in each half, so each must fit in 0 to 15. In the last byte,
    // mip 2 with filter 1 would give 2 + 16 = 18.
    writeByte(dimension * 16 + (compressed ? COMPRESSED_FORMAT : 0));
    writeByte(wrap * 16);
    writeByte(mip + filter * 16);
    ++_srcWritten;
    return *this;
}

ShaderAssembler& ShaderAssembler::sampler2d(int32_t samplerIndex, bool repeat, bool mipmap, bool linear,
                                            int32_t lod, bool compressed) {
    return sampler(DIMENSION_2D, repeat ? WRAP_REPEAT : WRAP_CLAMP, mipmap ? MIP_NEAREST : MIP_DISABLED,
                   linear ? FILTER_LINEAR : FILTER_NEAREST, samplerIndex, lod, compressed);
}

// Blends four samples, taken with linear filtering off, at uv and one texel lower in u, in v and
// in both, and leaves the result in t0. t0 to t5 must be six different registers, and all are
// overwritten. uvref is read again after t0 to t3 were written, so it cannot be one of those.
ShaderAssembler& ShaderAssembler::bilinearSample(int32_t texid, int32_t texWidth, int32_t texHeight,
                                                 int32_t t0, int32_t t1, int32_t t2, int32_t t3, int32_t t4,
                                                 int32_t t5, const ShaderRegisterReference& uvref,
                                                 bool texRepeap) {
    if (param == nullptr) {
        throw ShaderError("bilinearSample needs an assembler with ShaderParameters");
    }
    const double dx = 1.0 / texWidth;
    const double dy = 1.0 / texHeight;
    add().tmp(t0).ref(uvref).ref(param->float2(-dx, -dy));
    tex().tmp(t0).tmp(t0).sampler2d(texid, texRepeap, false, false);
    add().tmp(t1).ref(uvref).ref(param->float2(0, -dy));
    tex().tmp(t1).tmp(t1).sampler2d(texid, texRepeap, false, false);
    add().tmp(t2).ref(uvref).ref(param->float2(-dx, 0));
    tex().tmp(t2).tmp(t2).sampler2d(texid, texRepeap, false, false);
    tex().tmp(t3).ref(uvref).sampler2d(texid, texRepeap, false, false);
    // t4 becomes the fraction within the texel and t5 its complement. With a width of 4, u = 0.6
    // gives 2.4, so t4.x is 0.4 and t5.x is 0.6: the sample at u - 0.25 counts 0.6 and the one at
    // u counts 0.4.
    mul().tmp(t4).ref(uvref).ref(param->float2(texWidth, texHeight));
    frc().tmp(t4).tmp(t4);
    sub().tmp(t5).ref(param->float2(1, 1)).tmp(t4);
    mul().tmp(t0).tmp(t0).tmp(t5, COMPONENT_XXXX);
    mul().tmp(t1).tmp(t1).tmp(t4, COMPONENT_XXXX);
    mul().tmp(t2).tmp(t2).tmp(t5, COMPONENT_XXXX);
    mul().tmp(t3).tmp(t3).tmp(t4, COMPONENT_XXXX);
    // The following add overwrites t1, so its old value has to go into t0 first. Afterwards t0
    // holds the row at v - dy and t1 the row at v, ready for the y weights.
    add().tmp(t0).tmp(t0).tmp(t1);
    add().tmp(t1).tmp(t2).tmp(t3);
    mul().tmp(t0).tmp(t0).tmp(t5, COMPONENT_YYYY);
    mul().tmp(t1).tmp(t1).tmp(t4, COMPONENT_YYYY);
    return add().tmp(t0).tmp(t0).tmp(t1);
}

// Closes the last instruction, as no further opcode does it, and throws if its operands are
// incomplete. A repeated call adds nothing. The result refers to the assembler's own buffer and
// must not outlive the assembler.
const std::vector<uint8_t>& ShaderAssembler::flush() {
    closeInstruction(0, 0);
    return code;
}

// Also closes the open instruction, so it can throw like flush(). The header makes the first line
// and each instruction a further one, with two hex digits per byte: 0xA0 is listed as a0.
std::string ShaderAssembler::toString() {
    closeInstruction(0, 0);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string listing;
    listing.reserve(code.size() * 3);
    for (size_t i = 0; i < code.size(); ++i) {
        const bool startsLine = i >= HEADER_SIZE && (i - HEADER_SIZE) % INSTRUCTION_SIZE == 0;
        if (i > 0) {
            listing += startsLine ? '\n' : ' ';
        }
        listing += DIGITS[code[i] >> 4];
        listing += DIGITS[code[i] & 15];
    }
    return listing;
}

ShaderAssembler& ShaderAssembler::open(int32_t opcode, int32_t dstReq, int32_t srcReq) {
    closeInstruction(dstReq, srcReq);
    writeInt(opcode);
    return *this;
}

void ShaderAssembler::closeInstruction(int32_t nextDstReq, int32_t nextSrcReq) {
    if (_dstWritten != _dstReq) {
        throw ShaderError("Destiny part incorrect");
    }
    if (_srcWritten != _srcReq) {
        throw ShaderError("Source destiny requirement not matched");
    }
    // With both requirements at 0 no instruction is open, as after flush(), and padding would
    // insert stray bytes.
    if (_dstReq != 0 || _srcReq != 0) {
        // mov has one source, so 8 * (2 - 1) = 8 zero bytes follow, and 4 + 4 + 8 + 8 makes 24;
        // add has two and gets none.
        code.insert(code.end(), SOURCE_TOKEN_SIZE * (SOURCE_PLACES - _srcReq), 0);
    }
    _dstReq = nextDstReq;
    _srcReq = nextSrcReq;
    _dstWritten = 0;
    _srcWritten = 0;
}

void ShaderAssembler::beginSource() {
    // An instruction without a destination still has its place: four zero bytes, not counted.
    // Written here for every kind of source, so no source call can leave the instruction short.
    if (_dstReq == 0 && _srcReq > 0 && _srcWritten == 0) {
        writeInt(0);
    }
}

void ShaderAssembler::writeSourceToken(int32_t registerNumber, int32_t indirectOffset, int32_t swizzle,
                                       int32_t registerType, int32_t indexRegisterType,
                                       int32_t indexRegisterComponent, bool indirect) {
    beginSource();
    writeShort(registerNumber);
    writeByte(indirectOffset);
    writeByte(swizzle);
    writeByte(registerType);
    writeByte(indexRegisterType);
    writeByte(indexRegisterComponent);
    writeByte(indirect ? INDIRECT_FLAG : 0);
    ++_srcWritten;
}

// Every field keeps only the bits of its width, so an out-of-range value cannot spill into
// the neighbouring field.
void ShaderAssembler::writeByte(int32_t value) { code.push_back(static_cast<uint8_t>(value & 0xFF)); }

// Low byte first: 0x1234 is written as 34 12.
void ShaderAssembler::writeShort(int32_t value) {
    writeByte(value);
    writeByte(value >> 8);
}

// Lower half first, so 0x12345678 becomes 78 56 34 12.
void ShaderAssembler::writeInt(int32_t value) {
    writeShort(value);
    writeShort(value >> 16);
}
