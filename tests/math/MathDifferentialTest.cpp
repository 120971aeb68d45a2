// The fast paths of the math types against the straightforward forms they replace, on random
// and edge-case inputs: the same bits, or the same answer, every time. The count is kept small
// for CI; LUMADEX_MATH_DIFFERENTIAL_COUNT=1000000 runs a million by hand.

#include "orvik/math/M44.h"
#include "orvik/math/V3.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

int64_t inputCount() {
    const char* text = std::getenv("LUMADEX_MATH_DIFFERENTIAL_COUNT");
    return text != nullptr ? std::strtoll(text, nullptr, 10) : 50000;
}

// Values where the ways of computing part: signed zeros, the smallest and largest magnitudes,
// subnormals, values whose sums cancel, infinities and NaN.
constexpr std::array<double, 14> EDGES = {0.0,
                                          -0.0,
                                          1.0,
                                          -1.0,
                                          0.5,
                                          1e-310,
                                          -1e-310,
                                          std::numeric_limits<double>::min(),
                                          1e308,
                                          -1e308,
                                          1 + 1e-16,
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};

class Inputs {
public:
    explicit Inputs(uint32_t seed) : _random(seed) {}

    // Mostly ordinary reals of mixed magnitudes; one in eight an edge value.
    double real() {
        if (_pick(_random) % 8 == 0) return EDGES[_pick(_random) % EDGES.size()];
        return _unit(_random) * std::ldexp(1.0, static_cast<int>(_pick(_random) % 40) - 20);
    }
    M44 matrix() {
        M44 m;
        for (double* field : {&m.M00, &m.M01, &m.M02, &m.M03, &m.M10, &m.M11, &m.M12, &m.M13, &m.M20, &m.M21,
                              &m.M22, &m.M23, &m.M30, &m.M31, &m.M32, &m.M33}) {
            *field = real();
        }
        return m;
    }
    V3 vector() { return V3(real(), real(), real()); }

private:
    std::mt19937_64 _random;
    std::uniform_int_distribution<uint32_t> _pick;
    std::uniform_real_distribution<double> _unit{-1, 1};
};

// The same bits, except that any NaN equals any NaN (their payloads are not part of the result).
bool sameReal(double a, double b) {
    return (a != a && b != b) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

std::string text(const V3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(MathDifferential, V3MulGivesTheBitsOfTheRowByRowForm) {
    Inputs inputs(1);
    const int64_t count = inputCount();
    for (int64_t i = 0; i < count; ++i) {
        const M44 m = inputs.matrix();
        const V3 p = inputs.vector();
        V3 fast;
        p.mul(m, fast);
        const double x = m.M00 * p.x + m.M01 * p.y + m.M02 * p.z + m.M03;
        const double y = m.M10 * p.x + m.M11 * p.y + m.M12 * p.z + m.M13;
        const double z = m.M20 * p.x + m.M21 * p.y + m.M22 * p.z + m.M23;
        ASSERT_TRUE(sameReal(fast.x, x) && sameReal(fast.y, y) && sameReal(fast.z, z))
            << "input " << i << ": " << text(p) << " by " << m.toString() << " gave " << text(fast);
    }
}

TEST(MathDifferential, V3MulInPlaceReadsTheVectorBeforeWritingIt) {
    Inputs inputs(2);
    for (int i = 0; i < 1000; ++i) {
        const M44 m = inputs.matrix();
        V3 p = inputs.vector();
        V3 apart;
        p.mul(m, apart);
        p.mul(m);
        ASSERT_TRUE(sameReal(p.x, apart.x) && sameReal(p.y, apart.y) && sameReal(p.z, apart.z)) << i;
    }
}

} // namespace
