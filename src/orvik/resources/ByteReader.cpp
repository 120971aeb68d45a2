/*
 * Reads big-endian values from a byte buffer, with require checking the bounds before the position
 * moves.
 */
#include "orvik/resources/ByteReader.h"

#include <algorithm>
#include <string>

#include "orvik/resources/ResourceError.h"

void ByteReader::setPosition(std::size_t position) { _position = std::min(position, _bytes.size()); }

void ByteReader::require(std::size_t count) {
    // Compares with the bytes left instead of adding to the position, so a huge count cannot
    // overflow.
    if (count > bytesAvailable()) {
        const std::size_t left = bytesAvailable();
        _position = _bytes.size();
        throw ResourceError("End of buffer: " + std::to_string(count) + " bytes wanted, " +
                            std::to_string(left) + " left");
    }
}

uint8_t ByteReader::readUnsignedByte() {
    require(1);
    return _bytes[_position++];
}

uint32_t ByteReader::readUnsignedInt() {
    require(4);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The bytes 0, 0, 1, 2 give 258.
        value = value << 8 | _bytes[_position++];
    }
    return value;
}
