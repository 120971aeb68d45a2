/*
 * Shared helpers for the math tests: component-wise comparison of vectors and matrices, a builder
 * that lets expected matrices be written as they look on paper, and a functor that turns the names
 * in a case table into valid test names.
 */
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "orvik/math/M44.h"
#include "orvik/math/V3.h"

// An absolute bound, not a relative one. Passing 0 instead demands equal values, though 0.0 and
// -0.0 still match.
inline constexpr double kTolerance = 1e-12;

// Component-wise comparison with a tolerance, reporting the vector's text on failure.
inline void expectNear(const V3& actual, const V3& expected, double tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.toString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.toString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.toString();
}

inline void expectNear(const M44& actual, const M44& expected, double tolerance = kTolerance) {
    const double a[16] = {actual.M00, actual.M01, actual.M02, actual.M03, actual.M10, actual.M11,
                          actual.M12, actual.M13, actual.M20, actual.M21, actual.M22, actual.M23,
                          actual.M30, actual.M31, actual.M32, actual.M33};
    const double e[16] = {expected.M00, expected.M01, expected.M02, expected.M03, expected.M10, expected.M11,
                          expected.M12, expected.M13, expected.M20, expected.M21, expected.M22, expected.M23,
                          expected.M30, expected.M31, expected.M32, expected.M33};
    // Both arrays run row by row, so i = 6 is reported as element M12.
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a[i], e[i], tolerance) << "element M" << i / 4 << i % 4 << "\n" << actual.toString();
    }
}

// A matrix given row by row, for readable expectations.
inline M44 rows(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
                double m13, double m20, double m21, double m22, double m23, double m30, double m31,
                double m32, double m33) {
    M44 m;
    // setAll expects columns, so the row-by-row arguments are reordered here; m10 goes second.
    m.setAll(m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33);
    return m;
}

// Test names for tables of cases that carry a `name` field.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& testInfo) const {
        std::string name = testInfo.param.name;
        for (char& ch : name) {
            // GoogleTest accepts letters, digits and underscores in these names. Names must stay
            // distinct after replacement: "a-b" and "a b" both become "a_b". The cast is needed
            // because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    }
};
