#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A byte buffer with a read position; multi-byte values are read big-endian. Reading past the
// end raises ResourceError and leaves the position at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    std::span<const uint8_t> bytes() const { return _bytes; }
    std::size_t position() const { return _position; }
    // Clamped to the end of the buffer.
    void setPosition(std::size_t position);
    std::size_t bytesAvailable() const { return _bytes.size() - _position; }

    uint8_t readUnsignedByte();
    uint32_t readUnsignedInt();

private:
    std::span<const uint8_t> _bytes;
    std::size_t _position = 0;

    void require(std::size_t count);
};
