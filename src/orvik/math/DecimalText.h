#pragma once

#include <charconv>
#include <string>

// Decimal texts of reals for the math types' toString forms.
class DecimalText {
public:
    // Fixed notation with exactly `decimals` digits after the point.
    static std::string fixed(double value, int decimals) {
        char buffer[BUFFER_SIZE];
        const auto result =
            std::to_chars(buffer, buffer + BUFFER_SIZE, value, std::chars_format::fixed, decimals);
        return std::string(buffer, result.ptr);
    }
    // The shortest text that reads back to the same value; integers have no decimal point.
    static std::string shortest(double value) {
        char buffer[BUFFER_SIZE];
        const auto result = std::to_chars(buffer, buffer + BUFFER_SIZE, value);
        return std::string(buffer, result.ptr);
    }

private:
    // Wide enough for the largest double in fixed notation with a few decimals.
    static constexpr int BUFFER_SIZE = 400;
};
