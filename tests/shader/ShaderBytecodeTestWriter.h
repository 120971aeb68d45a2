/*
 * Builds a program in memory by appending fixed-size records to a byte vector. The constructor
 * writes the seven header bytes, and each of op, kil and tex then appends one 24-byte instruction
 * made of opcode, destination and two eight-byte operands, padding with zeros what it lacks. These
 * calls return the writer so that they can be chained, and the order of calls is the order of
 * instructions. Ranges are not checked, which is what lets tests produce invalid programs.
 */
#pragma once
// Writes bytecode byte by byte for the tests, independent of the engine's assembler, so that the
// decoder, the interpreter and the translator can be fed exact (and deliberately broken) input.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/gpu/ShaderBytecode.h"

using platform::Opcode;
using platform::RegisterType;
using platform::ShaderStage;

struct TestSource {
    RegisterType type = RegisterType::Temporary;
    int32_t number = 0;
    // 0xE4 is 228 = 3 * 64 + 2 * 16 + 1 * 4 + 0, which reads x, y, z, w in their own order.
    int32_t swizzle = 0xE4;
    bool indirect = false;
    // This and the two index fields below are written only when indirect is set; otherwise their
    // bytes are zero.
    int32_t offset = 0;
    RegisterType indexType = RegisterType::Attribute;
    int32_t indexComponent = 0;
};

struct TestDestination {
    RegisterType type = RegisterType::Temporary;
    int32_t number = 0;
    // One bit per component, x = 1 to w = 8, so 15 writes all four.
    int32_t mask = 15;
};

struct TestSampler {
    int32_t number = 0;
    int32_t dimension = 0;
    int32_t wrap = 0;
    int32_t mip = 0;
    int32_t filter = 0;
    // Signed; stored as a byte, so -8 is written as 0xF8.
    int32_t lod = 0;
};

inline TestSource va(int32_t n, int32_t swizzle = 0xE4) { return {RegisterType::Attribute, n, swizzle}; }
inline TestSource vc(int32_t n, int32_t swizzle = 0xE4) { return {RegisterType::Constant, n, swizzle}; }
inline TestSource tmp(int32_t n, int32_t swizzle = 0xE4) { return {RegisterType::Temporary, n, swizzle}; }
inline TestSource vary(int32_t n, int32_t swizzle = 0xE4) { return {RegisterType::Varying, n, swizzle}; }
// Makes a constant operand whose number field carries the index register's number, with its type
// and component in the index fields.
inline TestSource indirect(RegisterType indexType, int32_t indexNumber, int32_t component, int32_t offset,
                           int32_t swizzle = 0xE4) {
    return {RegisterType::Constant, indexNumber, swizzle, true, offset, indexType, component};
}
inline TestDestination toTmp(int32_t n, int32_t mask = 15) { return {RegisterType::Temporary, n, mask}; }
inline TestDestination toVary(int32_t n, int32_t mask = 15) { return {RegisterType::Varying, n, mask}; }
inline TestDestination toOut(int32_t mask = 15) { return {RegisterType::Output, 0, mask}; }
// Two bits per component, the first lowest: swz(3, 2, 1, 0) is 0 + 16 + 8 + 3 = 27. An argument
// above 3 would spill into the next component.
inline int32_t swz(int32_t a, int32_t b, int32_t c, int32_t d) { return d * 64 + c * 16 + b * 4 + a; }

class ShaderBytecodeTestWriter {
public:
    explicit ShaderBytecodeTestWriter(ShaderStage stage) {
        bytes = {0xA0, 0x01, 0x00, 0x00, 0x00, 0xA1, static_cast<uint8_t>(stage)};
    }

    ShaderBytecodeTestWriter& op(Opcode opcode, TestDestination d, TestSource a) {
        word(static_cast<uint32_t>(opcode));
        destination(d);
        source(a);
        // Fills the place of the second source; without it the next instruction would start eight
        // bytes early.
        zeros(8);
        return *this;
    }
    ShaderBytecodeTestWriter& op(Opcode opcode, TestDestination d, TestSource a, TestSource b) {
        word(static_cast<uint32_t>(opcode));
        destination(d);
        source(a);
        source(b);
        return *this;
    }
    ShaderBytecodeTestWriter& kil(TestSource a) {
        word(static_cast<uint32_t>(Opcode::Kil));
        // Kil writes no register, so its destination is all zeros, including the mask.
        zeros(4);
        source(a);
        zeros(8);
        return *this;
    }
    ShaderBytecodeTestWriter& tex(TestDestination d, TestSource coords, TestSampler s) {
        word(static_cast<uint32_t>(Opcode::Tex));
        destination(d);
        source(coords);
        // The sampler token takes the place of the second source. The 5 is the tag the decoder
        // expects there, and the 0 before it is a reserved byte that must stay zero.
        raw({static_cast<uint8_t>(s.number), static_cast<uint8_t>(s.number >> 8), static_cast<uint8_t>(s.lod),
             0, 5, static_cast<uint8_t>(s.dimension << 4), static_cast<uint8_t>(s.wrap << 4),
             static_cast<uint8_t>(s.mip | s.filter << 4)});
        return *this;
    }
    // Also used by tests to append stray bytes that do not form a whole instruction.
    ShaderBytecodeTestWriter& raw(std::initializer_list<uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }

    std::vector<uint8_t> bytes;

private:
    // Lowest byte first, whatever the byte order of the machine running the tests.
    void word(uint32_t v) {
        raw({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
             static_cast<uint8_t>(v >> 24)});
    }
    void zeros(int32_t count) { bytes.insert(bytes.end(), static_cast<size_t>(count), 0); }
    // The casts keep the low 16 bits of the number and the low 8 of the mask, so a bad mask such
    // as 31 still reaches the decoder.
    void destination(TestDestination d) {
        raw({static_cast<uint8_t>(d.number), static_cast<uint8_t>(d.number >> 8),
             static_cast<uint8_t>(d.mask), static_cast<uint8_t>(d.type)});
    }
    void source(TestSource s) {
        raw({static_cast<uint8_t>(s.number), static_cast<uint8_t>(s.number >> 8),
             static_cast<uint8_t>(s.indirect ? s.offset : 0), static_cast<uint8_t>(s.swizzle),
             static_cast<uint8_t>(s.type),
             static_cast<uint8_t>(s.indirect ? static_cast<int32_t>(s.indexType) : 0),
             static_cast<uint8_t>(s.indirect ? s.indexComponent : 0),
             static_cast<uint8_t>(s.indirect ? 0x80 : 0)});
    }
};
