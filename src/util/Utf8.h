#pragma once

#include <cstddef>
#include <string_view>

// Reads UTF-8 text one code point at a time. A malformed byte reads as REPLACEMENT and is consumed
// on its own, so a walk over any byte string comes to an end.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // The code point that starts at byte `i` (which must lie inside the text); moves `i` past it.
    static char32_t next(std::string_view text, std::size_t& i);
};
