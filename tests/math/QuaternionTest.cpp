/*
 * Checks Quaternion's arithmetic, its conversions from and to axes, Euler angles and matrices, its
 * interpolation and its text form. Operations change the object they are called on and can be
 * chained, so the tests work on copies wherever the original is needed again. Rotations are
 * compared component by component within a tolerance, while equals is used where the result must
 * be exact. Angles are in degrees for setFromAxis but in radians for setEulerAngles.
 */
#include <cmath>
#include <numbers>

#include "math/MathExpect.h"
#include "orvik/math/M44.h"
#include "orvik/math/Quaternion.h"
#include "orvik/math/V3.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kRootHalf = std::sqrt(0.5);

// q and -q describe the same rotation but fail this comparison, so a test whose result may come
// back negated must align the signs first.
void expectNear(const Quaternion& actual, const Quaternion& expected, double tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.toString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.toString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.toString();
    EXPECT_NEAR(actual.w, expected.w, tolerance) << actual.toString();
}

TEST(Quaternion, NewQuaternionIsZeroAndNorLeavesIt) {
    Quaternion q;
    EXPECT_TRUE(q.equals(Quaternion(0, 0, 0, 0)));
    EXPECT_TRUE(q.nor().equals(Quaternion(0, 0, 0, 0)));
}

TEST(Quaternion, NorKeepsQuaternionsWithinTheTolerance) {
    Quaternion almost(0, 0, 0, 1.000001);
    // The squared length is about 1.000002, close enough to 1 to be left alone; dividing would
    // have changed w.
    EXPECT_EQ(almost.nor().w, 1.000001);
    Quaternion twice(0, 0, 0, 2);
    EXPECT_TRUE(twice.nor().equals(Quaternion(0, 0, 0, 1)));
    // The squared length is 1 + 4 + 4 + 16 = 25, so each component is divided by 5.
    Quaternion general(1, 2, 2, 4);
    expectNear(general.nor(), Quaternion(0.2, 0.4, 0.4, 0.8));
}

TEST(Quaternion, BasicOperations) {
    Quaternion q(1, -2, 3, 4);
    EXPECT_EQ(q.len2(), 30);
    EXPECT_EQ(q.len(), std::sqrt(30.0));
    EXPECT_EQ(q.dot(Quaternion(1, 1, 1, 1)), 6);
    EXPECT_TRUE(Quaternion(q).conjugate().equals(Quaternion(-1, 2, -3, 4)));
    EXPECT_TRUE(Quaternion(q).mulS(2).equals(Quaternion(2, -4, 6, 8)));
    EXPECT_TRUE(Quaternion(q).idt().equals(Quaternion(0, 0, 0, 1)));
    EXPECT_TRUE(Quaternion().setQ(q).equals(q));
    EXPECT_TRUE(Quaternion().setAll(1, -2, 3, 4).equals(q));
}

TEST(Quaternion, HamiltonProduct) {
    const Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    EXPECT_TRUE(Quaternion(i).mul(j).equals(k));
    EXPECT_TRUE(Quaternion(j).mul(i).equals(Quaternion(0, 0, -1, 0)));
    // mulLeft puts the argument in front: this is j times i, which is -k, not i times j.
    EXPECT_TRUE(Quaternion(i).mulLeft(j).equals(Quaternion(0, 0, -1, 0)));

    Quaternion p(1, 2, 3, 4);
    // The argument is the object itself, so mul must read its inputs before writing any component.
    // Here w = 16 - 1 - 4 - 9 = 2 and x = 2 * 4 * 1 = 8.
    p.mul(p);
    EXPECT_TRUE(p.equals(Quaternion(8, 16, 24, 2)));
}

TEST(Quaternion, FromAxisTakesDegrees) {
    Quaternion q;
    q.setFromAxis(0, 0, 1, 90);
    expectNear(q, Quaternion(0, 0, kRootHalf, kRootHalf));
    V3 v(1, 0, 0);
    // transform rotates v in place but returns the quaternion, which itself must stay as it was.
    EXPECT_EQ(&q.transform(v), &q);
    expectNear(v, {0, 1, 0});
    expectNear(q, Quaternion(0, 0, kRootHalf, kRootHalf));

    Quaternion fromV;
    fromV.setFromAxisV(V3(0, 0, 1), 90);
    EXPECT_TRUE(fromV.equals(q));
}

TEST(Quaternion, EulerRollEqualsTheRotationAboutZ) {
    const double roll = 0.8;
    Quaternion euler;
    euler.setEulerAngles(0, 0, roll);
    Quaternion axis;
    axis.setFromAxis(0, 0, 1, roll * 180 / kPi);
    expectNear(euler, axis);
}

TEST(Quaternion, EulerAnglesApplyRollThenPitchThenYaw) {
    Quaternion yaw, pitch, roll;
    yaw.setFromAxis(0, 1, 0, 30);
    pitch.setFromAxis(1, 0, 0, -50);
    roll.setFromAxis(0, 0, 1, 70);
    Quaternion euler;
    euler.setEulerAngles(30 * kPi / 180, -50 * kPi / 180, 70 * kPi / 180);
    // In this product the rightmost factor acts on a vector first, hence roll, pitch, yaw. Three
    // different angles about three axes keep a wrong order from passing by chance.
    expectNear(euler, yaw.mul(pitch).mul(roll));
}

struct MatrixCase {
    const char* name;
    V3 axis;
    double degrees;
};

// GoogleTest finds this overload by the type of its argument and prints the name instead of raw
// bytes.
void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class QuaternionMatrix : public testing::TestWithParam<MatrixCase> {};

// Half turns reach the three branches of setFromAxes that the trace test does not take.
const MatrixCase kMatrixCases[] = {
    {"positive_trace", V3(1, 2, 3).nor(), 40},
    {"half_turn_about_x", {1, 0, 0}, 180},
    {"half_turn_about_y", {0, 1, 0}, 180},
    {"half_turn_about_z", {0, 0, 1}, 180},
    {"large_turn_about_a_diagonal", V3(1, 1, 0).nor(), 170},
};

TEST_P(QuaternionMatrix, MatrixRoundTripGivesTheRotationBack) {
    Quaternion q;
    q.setFromAxisV(GetParam().axis, GetParam().degrees);
    M44 m;
    // A translation is put in beforehand, so that the zero expected in M03 shows toMatrix
    // overwriting it.
    m.setTranslation(5, 5, 5);
    EXPECT_EQ(&q.toMatrix(m), &q);
    EXPECT_EQ(m.M03, 0);
    EXPECT_EQ(m.M33, 1);

    Quaternion back;
    back.setFromMatrix(m);
    // The matrix is the same for q and -q, so the way back may yield either; a negative dot
    // product tells that the sign differs.
    if (back.dot(q) < 0) {
        back.mulS(-1);
    }
    expectNear(back, q);
}

INSTANTIATE_TEST_SUITE_P(Table, QuaternionMatrix, testing::ValuesIn(kMatrixCases), CaseName());

TEST(Quaternion, FromAxesKeepsTheScaleOfTheRows) {
    Quaternion q;
    // The rows are not normalized first: the trace is 12, so w = sqrt(12 + 1) / 2, about 1.8, and
    // the result is no unit quaternion. Callers with scaled axes must normalize them beforehand.
    q.setFromAxes(4, 0, 0, 0, 4, 0, 0, 0, 4);
    expectNear(q, Quaternion(0, 0, 0, std::sqrt(13.0) / 2));
}

TEST(Quaternion, SlerpEndpoints) {
    const Quaternion start = Quaternion().setFromAxis(0, 0, 1, 10);
    Quaternion end;
    end.setFromAxis(0, 0, 1, 170);

    // slerp overwrites the quaternion it starts from, so q is reset before each call.
    Quaternion q = start;
    expectNear(q.slerp(end, 0), start);
    q = start;
    expectNear(q.slerp(end, 1), end);
    q = start;
    expectNear(q.slerp(end, 0.5), Quaternion().setFromAxis(0, 0, 1, 90));
}

TEST(Quaternion, SlerpTakesTheShortWayByNegatingEnd) {
    const Quaternion start(0, 0, 0, 1);
    // Negated, end has a dot product of -cos(30°) with start, about -0.87. slerp then flips the
    // sign of end itself, so callers must expect their argument to change.
    Quaternion end = Quaternion().setFromAxis(0, 0, 1, 60).mulS(-1);
    Quaternion q = start;
    q.slerp(end, 1);
    expectNear(end, Quaternion().setFromAxis(0, 0, 1, 60));
    expectNear(q, end);
}

TEST(Quaternion, SlerpOfCloseRotationsUsesLinearWeights) {
    // Unit quaternions with a dot product of 0.95.
    Quaternion start(0, 0, 0, 1);
    Quaternion end(0, 0, std::sqrt(1 - 0.95 * 0.95), 0.95);
    // The weights are 0.5 each, giving w = (1 + 0.95) / 2 = 0.975. The result is not normalized
    // afterwards; on the arc itself w would be about 0.987.
    start.slerp(end, 0.5);
    expectNear(start, Quaternion(0, 0, end.z / 2, 0.975));
}

TEST(Quaternion, EqualsIsExact) {
    const Quaternion q(0, 0, 0, 1);
    EXPECT_TRUE(q.equals(q));
    EXPECT_TRUE(q.equals(Quaternion(0, 0, 0, 1)));
    EXPECT_FALSE(q.equals(Quaternion(0, 0, 1e-300, 1)));
}

TEST(Quaternion, ToStringUsesShortestRoundTripNumbers) {
    EXPECT_EQ(Quaternion().idt().toString(), "[0|0|0|1]");
    EXPECT_EQ(Quaternion(0.5, -2, 0.1, 1.0 / 3).toString(), "[0.5|-2|0.1|0.3333333333333333]");
    EXPECT_EQ(Quaternion(100000, -1200, 0, 1).toString(), "[100000|-1200|0|1]");
    EXPECT_EQ(Quaternion(0.0001, 1e21, 1e-7, 1).toString(), "[0.0001|1e+21|1e-7|1]");
    // x and y are negative zeros here.
    const std::string turned = Quaternion().setFromAxis(0, 0, 1, -90).toString();
    // The comparison stops before z, whose digits depend on how the sine was rounded.
    EXPECT_EQ(turned.substr(0, 5), "[0|0|") << turned;
}

} // namespace
