/*
 * Formats numbers with std::to_chars into a stack buffer and appends just the characters written,
 * whatever the locale.
 */
#include "game/screens/DecimalAppend.h"

#include <charconv>

void DecimalAppend::integer(std::string& out, int64_t value) {
    // The longest int64_t takes 20 characters: 19 digits and a sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void DecimalAppend::fixed(std::string& out, double value, int32_t decimals) {
    char digits[400]; // the largest double in fixed notation with a few decimals
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    out.append(digits, result.ptr);
}
