#include "orvik/math/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Wide enough for the largest double in fixed notation with a few decimals.
constexpr int BUFFER_SIZE = 400;
// Decimal exponents written in plain digits: magnitudes from 1e-6 up to (not including) 1e21.
constexpr int PLAIN_LOWEST = -6;
constexpr int PLAIN_HIGHEST = 20;

// Negative zero becomes zero; every other value stays.
double unsignedZero(double value) { return value == 0 ? 0.0 : value; }

} // namespace

std::string DecimalText::fixed(double value, int decimals) {
    char buffer[BUFFER_SIZE];
    const auto result =
        std::to_chars(buffer, buffer + BUFFER_SIZE, unsignedZero(value), std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string DecimalText::shortest(double value) {
    value = unsignedZero(value);
    char buffer[BUFFER_SIZE];
    if (value == 0 || !std::isfinite(value)) {
        return std::string(buffer, std::to_chars(buffer, buffer + BUFFER_SIZE, value).ptr);
    }
    // The shortest digits that read back, as d.ddde±x.
    char* end = std::to_chars(buffer, buffer + BUFFER_SIZE, value, std::chars_format::scientific).ptr;
    std::string text(buffer, end);
    const std::size_t mark = text.find('e');
    const int exponent = std::atoi(text.c_str() + mark + 1);
    const bool negative = text.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < mark; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    std::string out = negative ? "-" : "";
    if (exponent < PLAIN_LOWEST || exponent > PLAIN_HIGHEST) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent > 0 ? "e+" : "e-";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out += '.';
            out.append(digits, integerDigits);
        }
    }
    return out;
}
