#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// "a0 01 ff" -> {0xa0, 0x01, 0xff}; blanks and line feeds separate the bytes.
inline std::vector<uint8_t> hexBytes(std::string_view hex) {
    std::istringstream in{std::string(hex)};
    std::vector<uint8_t> bytes;
    unsigned value = 0;
    while (in >> std::hex >> value) {
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

// The instructions after the 7-byte header.
inline std::vector<uint8_t> instructionBytes(const std::vector<uint8_t>& code) {
    return {code.begin() + 7, code.end()};
}
