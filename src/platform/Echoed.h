#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Longest part of a text that an error echoes; a longer one is cut at a character boundary.
inline constexpr std::size_t ECHOED_LENGTH = 80;

// The text in double quotes as an error echoes it: cut to ECHOED_LENGTH bytes (without
// splitting a UTF-8 character) and marked with "..." where it was cut, so that a long value
// cannot flood the line.
inline std::string echoed(std::string_view text) {
    if (text.size() <= ECHOED_LENGTH) {
        return "\"" + std::string(text) + "\"";
    }
    std::size_t cut = ECHOED_LENGTH;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return "\"" + std::string(text.substr(0, cut)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

} // namespace platform
