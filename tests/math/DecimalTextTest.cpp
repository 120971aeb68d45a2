/*
 * Checks two ways of turning a double into text: shortest, whose result must read back as the same
 * value, and fixed, which writes a given number of decimals. Each test walks a table of values and
 * expected strings, so a new case is one more row.
 */
#include "orvik/math/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace {

struct ShortestCase {
    double value;
    const char* text;
};

TEST(DecimalText, ShortestIsPlainFromAMillionthUpToTenToTheTwentyFirst) {
    const double infinity = std::numeric_limits<double>::infinity();
    const ShortestCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1200, "-1200"},
        {100000, "100000"},
        {123.456, "123.456"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {-2.5e-5, "-0.000025"},
        {1e-6, "0.000001"},
        {1.234e-6, "0.000001234"},
        {9.99e-7, "9.99e-7"},
        {1e-7, "1e-7"},
        {-1.5e-7, "-1.5e-7"},
        {1e20, "100000000000000000000"},
        {1.2345678901234568e20, "123456789012345680000"},
        {1e21, "1e+21"},
        {-2.5e22, "-2.5e+22"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const ShortestCase& c : cases) {
        const std::string text = DecimalText::shortest(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        // NaN is unequal to itself, so it skips the read-back. The infinities take it, as strtod
        // parses "inf", and -0.0 passes although it is written "0", because 0.0 == -0.0.
        if (c.value == c.value) {
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text << " reads back";
        }
    }
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(DecimalText, FixedWritesZeroWithoutASignAndKeepsTheSignOfWhatRoundsToZero) {
    // The sign follows the input, not the rounded digits: at 3 decimals -0.0 gives "0.000" but
    // -0.0001 gives "-0.000".
    const FixedCase cases[] = {
        {0, 3, "0.000"},          {-0.0, 3, "0.000"},   {-0.0, 4, "0.0000"}, {-0.0001, 3, "-0.000"},
        {-0.00004, 4, "-0.0000"}, {0.0001, 3, "0.000"}, {-2.5, 3, "-2.500"}, {1.23456, 4, "1.2346"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(DecimalText::fixed(c.value, c.decimals), c.text) << c.value;
    }
}

} // namespace
