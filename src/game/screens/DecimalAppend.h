#pragma once

#include <cstdint>
#include <string>

// Numbers written in decimal onto the end of a text, without a temporary string: for texts that
// are built every frame.
class DecimalAppend {
public:
    static void integer(std::string& out, int64_t value);
    // Rounded to that many decimals, in fixed notation.
    static void fixed(std::string& out, double value, int32_t decimals);
};
