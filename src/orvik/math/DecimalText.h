#pragma once

#include <string>

// Decimal texts of reals for the math types' toString forms. Zero is written without a sign,
// negative zero included.
class DecimalText {
public:
    // Fixed notation with exactly `decimals` digits after the point. A negative value that only
    // rounds to zero keeps its sign ("-0.000").
    static std::string fixed(double value, int decimals);
    // The shortest text that reads back to the same value, in plain digits for magnitudes from
    // 1e-6 up to 1e21 ("100000", "0.0001"), with an exponent outside that range ("1e+21",
    // "1.5e-7"); integers have no decimal point. NaN and infinities read "nan", "inf", "-inf".
    static std::string shortest(double value);
};
