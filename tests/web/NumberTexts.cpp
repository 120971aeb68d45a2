// Prints the number texts of the math types' toString forms for a table of reals and for random
// ones, and what from_chars reads back from each: the browser build makes them with its own
// to_chars and from_chars (platform/web/LibcxxGaps), so the output of this program built for the
// browser (run by node) must equal the output of the same program built natively.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "orvik/math/DecimalText.h"

namespace {

void print(double value) {
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    char scientific[64];
    const auto science =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    double back = 0;
    const auto read = std::from_chars(shortest, written.ptr, back);
    std::printf("%.*s %.*s %s %s %d %d\n", static_cast<int>(written.ptr - shortest), shortest,
                static_cast<int>(science.ptr - scientific), scientific, DecimalText::shortest(value).c_str(),
                DecimalText::fixed(value, 4).c_str(),
                std::memcmp(&back, &value, sizeof value) == 0 || value != value, static_cast<int>(read.ec));
}

} // namespace

int main() {
    const double table[] = {0,
                            -0.0,
                            1,
                            -1,
                            0.1,
                            0.5,
                            2.5,
                            100000,
                            -1200,
                            1e21,
                            1e22,
                            1e-6,
                            1e-7,
                            0.0001,
                            123.456,
                            5e-324,
                            2.2250738585072014e-308,
                            std::numeric_limits<double>::max(),
                            3.141592653589793,
                            -0.00012,
                            65536,
                            1.0 / 3,
                            2.0 / 3,
                            9007199254740993.0,
                            0.30000000000000004,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double value : table) {
        print(value);
    }
    // Only the generator's raw bits and exact IEEE operations: both builds must make the same reals.
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double decimal = static_cast<double>(static_cast<int64_t>(bits % 2000001) - 1000000) / 1000;
        for (uint64_t k = (bits >> 32) % 25; k > 0; --k) {
            decimal = (bits >> 31) & 1 ? decimal * 10 : decimal / 10;
        }
        print(decimal);
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        if (any == any) {
            print(any);
        }
    }
    return 0;
}
