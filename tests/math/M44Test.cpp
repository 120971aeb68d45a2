/*
 * Pins down the conventions of M44 with small matrices worked out by hand: elements named row then
 * column, a flat form stored column by column, translation in column 3, and points treated as
 * column vectors, so the right-hand factor of a product acts first. Tests often start from a copy
 * of kGeneral, because its nonzero translation and M30 reveal whether an operation keeps or
 * overwrites the parts outside the 3x3 block. Results go through expectNear, where a tolerance of
 * 0 demands equal values, or through the exact equals.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "math/MathExpect.h"
#include "orvik/math/M44.h"
#include "orvik/math/MathError.h"
#include "orvik/math/Quaternion.h"
#include "orvik/math/V3.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A general affine-plus-projective matrix with distinct elements, invertible (det −4).
const M44 kGeneral = rows(2, 0, 1, 3, 1, 3, 0, -1, 0, 1, 4, 2, 1, 0, 0, 1);

// Returns a·b. The two-argument mul takes its factors in reverse, so b is passed first and is also
// the one that acts first on a point.
M44 product(const M44& a, const M44& b) {
    M44 m;
    return m.mul(b, a);
}

TEST(M44, NewMatrixIsTheIdentity) {
    M44 changed = kGeneral;
    EXPECT_TRUE(M44().equals(changed.idt()));
}

TEST(M44, SetAllAndFlatFormAreColumnByColumn) {
    M44 m;
    m.setAll(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    EXPECT_EQ(m.M10, 1);
    EXPECT_EQ(m.M30, 3);
    EXPECT_EQ(m.M01, 4);
    EXPECT_EQ(m.M03, 12);
    EXPECT_EQ(m.M33, 15);

    std::array<double, 16> arr{};
    m.toArray(arr);
    // Index i holds row i % 4 of column i / 4, so 4 is M01 and 12 is M03.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(arr[i], i);
    }
    EXPECT_TRUE(M44().setFromArray(arr).equals(m));
}

TEST(M44, ToArrayOnlyRotSkipsTheTranslationColumnButNotTheBottomRow) {
    std::array<double, 16> arr;
    // The fill marks entries that toArray leaves alone. Writing column 3 would turn indices 12, 14
    // and 15 into 3, 2 and 1.
    arr.fill(-1);
    kGeneral.toArray(arr, true);
    EXPECT_EQ(arr[3], kGeneral.M30);
    EXPECT_EQ(arr[7], kGeneral.M31);
    EXPECT_EQ(arr[11], kGeneral.M32);
    EXPECT_EQ(arr[10], kGeneral.M22);
    for (int i = 12; i < 16; ++i) {
        EXPECT_EQ(arr[i], -1);
    }
}

TEST(M44, SetFromArrayTransposedReadsRowByRow) {
    const std::array<double, 16> byRows = {2, 0, 1, 3, 1, 3, 0, -1, 0, 1, 4, 2, 1, 0, 0, 1};
    EXPECT_TRUE(M44().setFromArray(byRows, true).equals(kGeneral));
}

TEST(M44, SetRotRawAndAxes) {
    M44 m = kGeneral;
    // The nine values go in row by row, while translation 3, -1, 2 and the bottom row stay.
    m.setRotRaw(1, 2, 3, 4, 5, 6, 7, 8, 9);
    expectNear(m, rows(1, 2, 3, 3, 4, 5, 6, -1, 7, 8, 9, 2, 1, 0, 0, 1), 0);

    // The third axis is stored negated, so (7, 8, 9) becomes row 2 as (-7, -8, -9). Unlike
    // setRotRaw, setAxes also resets the bottom row, clearing the 1 in M30.
    m.setAxes(V3(1, 2, 3), V3(4, 5, 6), V3(7, 8, 9), V3(10, 11, 12));
    expectNear(m, rows(1, 2, 3, 10, 4, 5, 6, 11, -7, -8, -9, 12, 0, 0, 0, 1), 0);

    m.rotidt();
    expectNear(m, rows(1, 0, 0, 10, 0, 1, 0, 11, 0, 0, 1, 12, 0, 0, 0, 1), 0);
}

TEST(M44, Transpose) {
    M44 m = kGeneral;
    m.tra();
    EXPECT_EQ(m.M01, kGeneral.M10);
    EXPECT_EQ(m.M30, kGeneral.M03);
    m.tra();
    EXPECT_TRUE(m.equals(kGeneral));

    // With true the transpose stops at the 3x3 block: M01 and M10 swap, but M03 stays 3 and M30
    // stays 1.
    m.tra(true);
    expectNear(m, rows(2, 1, 0, 3, 0, 3, 1, -1, 1, 0, 4, 2, 1, 0, 0, 1), 0);
}

TEST(M44, TranslationOperations) {
    M44 m;
    m.scale(2, 3, 4).setTranslation(1, 2, 3);
    EXPECT_EQ(m.translationX(), 1);
    EXPECT_EQ(m.translationY(), 2);
    EXPECT_EQ(m.translationZ(), 3);

    // From (1, 2, 3) the steps give (2, 3, 4), then (3, 3, 4), then (3, 6, 4), the last adding the
    // vector times 3.
    m.addTranslation(1, 1, 1).trn(V3(1, 0, 0)).addTranslationV(V3(0, 1, 0), 3);
    expectNear(m.pos(), {3, 6, 4}, 0);
    m.scaleTranslation(2, 0.5, -1);
    expectNear(m.pos(), {6, 3, -4}, 0);
    m.setTranslationX(7).setTranslationY(8).setTranslationZ(9);
    expectNear(m.pos(), {7, 8, 9}, 0);

    // Only the translation is replaced, so the 2, 3, 4 diagonal left by scale survives both
    // setToTranslation calls here.
    m.setToTranslation(V3(-1, -2, -3));
    expectNear(m, rows(2, 0, 0, -1, 0, 3, 0, -2, 0, 0, 4, -3, 0, 0, 0, 1), 0);
    m.setTranslationV(V3(1, 1, 1)).setToTranslationXYZ(5, 6, 7);
    expectNear(m, rows(2, 0, 0, 5, 0, 3, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1), 0);
}

TEST(M44, AxesAreRowsOfTheRotationPart) {
    M44 m;
    m.setAxisX(V3(1, 2, 3)).setAxisY(V3(4, 5, 6)).setAxisZ(V3(7, 8, 9));
    expectNear(m.axisX(), {1, 2, 3}, 0);
    expectNear(m.axisY(), {4, 5, 6}, 0);
    expectNear(m.axisZ(), {7, 8, 9}, 0);
}

TEST(M44, AxisReadsShareOneScratchVector) {
    const M44 a = kGeneral;
    M44 b;
    // The reference points at storage that the next axis read overwrites, even one on another
    // matrix. After b.axisY() it reads (0, 1, 0), not the (2, 0, 1) of a, so callers must copy an
    // axis they want to keep.
    const V3& first = a.axisX();
    const V3& second = b.axisY();
    EXPECT_EQ(&first, &second);
    expectNear(first, {0, 1, 0}, 0);
}

TEST(M44, ScaleMultipliesColumnsAndActsFirst) {
    M44 m = kGeneral;
    // Columns 0 to 2 are multiplied over all four rows, so M30 goes from 1 to 2. That makes the
    // result equal to kGeneral·diag, with the scale acting before the matrix.
    m.scale(2, 3, 4);
    expectNear(m, rows(4, 0, 4, 3, 2, 9, 0, -1, 0, 3, 16, 2, 2, 0, 0, 1), 0);

    M44 diag;
    diag.setRotRaw(2, 0, 0, 0, 3, 0, 0, 0, 4);
    expectNear(m, product(kGeneral, diag), 0);
}

TEST(M44, ScaleAxesAndNormalise) {
    M44 m;
    m.setRotRaw(3, 0, 4, 0, 2, 0, 1, 1, 1).setTranslation(5, 5, 5);
    // Unlike scale, these multiply rows of the 3x3 block and leave the translation at 5. Row 0
    // becomes (6, 0, 8) with length 10, which normM33 then divides down to (0.6, 0, 0.8).
    m.scaleAxisX(2).scaleAxisY(3).scaleAxisZ(-1);
    expectNear(m, rows(6, 0, 8, 5, 0, 6, 0, 5, -1, -1, -1, 5, 0, 0, 0, 1), 0);
    m.normM33();
    const double r = 1 / std::sqrt(3.0);
    expectNear(m, rows(0.6, 0, 0.8, 5, 0, 1, 0, 5, -r, -r, -r, 5, 0, 0, 0, 1));
}

TEST(M44, SetRotZLeavesM22AndTranslationAlone) {
    M44 m;
    // The angle is in radians and the second argument scales the upper-left 2x2 block, giving -2
    // and 2 while M22 stays 1.
    m.setTranslation(1, 2, 3).setRotZ(kPi / 2, 2);
    expectNear(m, rows(0, -2, 0, 1, 2, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1));
}

TEST(M44, RotationsTurnPointsCounterClockwise) {
    M44 m;
    m.setToRotation(V3(0, 0, 1), 90);
    expectNear(V3(1, 0, 0).mul(m), {0, 1, 0});

    // m still holds the quarter turn, so an angle of 0 has to write the identity into the 3x3
    // block rather than return early. The translation is kept.
    m.setTranslation(4, 5, 6).setToRotation(V3(0, 1, 0), 0);
    expectNear(m, rows(1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1), 0);
}

TEST(M44, EulerAnglesApplyRollThenPitchThenYaw) {
    M44 euler;
    euler.setFromEulerAngles(0, 0, 0.7);
    M44 rotZ;
    rotZ.setRotZ(0.7);
    EXPECT_TRUE(euler.equals3x3(rotZ));

    const double yaw = 0.3, pitch = -0.5, roll = 1.1;
    euler.setTranslation(1, 2, 3).setFromEulerAngles(yaw, pitch, roll);
    M44 y, x, z;
    // setToRotation takes degrees while setFromEulerAngles takes radians, hence the conversion.
    y.setToRotation(V3(0, 1, 0), yaw * 180 / kPi);
    x.setToRotation(V3(1, 0, 0), pitch * 180 / kPi);
    z.setToRotation(V3(0, 0, 1), roll * 180 / kPi);
    M44 expected = y;
    // Builds Y·X·Z, in which roll about Z reaches a point first and yaw about Y last. Setting the
    // translation here matches the one that setFromEulerAngles must preserve.
    expected.mul(x).mul(z).setTranslation(1, 2, 3);
    expectNear(euler, expected);
}

TEST(M44, SetQWritesOnlyTheRotationPart) {
    M44 m = kGeneral;
    // This quaternion is a quarter turn about Z. The translation and M30 of kGeneral must come
    // through unchanged.
    m.setQ(Quaternion(0, 0, std::sqrt(0.5), std::sqrt(0.5)));
    expectNear(m, rows(0, -1, 0, 3, 1, 0, 0, -1, 0, 0, 1, 2, 1, 0, 0, 1));
}

TEST(M44, MulComposesWithTheArgumentActingFirst) {
    M44 b;
    b.setToRotation(V3(0, 0, 1), 90).setTranslation(1, 0, 0);
    M44 a = kGeneral;
    a.mul(b);
    const V3 p(1, 2, 3);
    V3 viaProduct;
    p.mul(a, viaProduct);
    V3 stepwise = p;
    // b takes (1, 2, 3) to (-1, 1, 3), and kGeneral takes that to (4, 1, 15). Going step by step
    // loses nothing because the bottom row of b is 0, 0, 0, 1, so w is still 1 after it.
    stepwise.mul(b).mul(kGeneral);
    expectNear(viaProduct, stepwise);
}

TEST(M44, MulWithTwoArgumentsGivesTheirProductInReverseOrder) {
    M44 b;
    b.setToRotation(V3(1, 0, 0), 30).setTranslation(1, 2, 3);
    M44 r;
    r.mul(b, kGeneral);
    M44 expected = kGeneral;
    expected.mul(b);
    EXPECT_TRUE(r.equals(expected));
}

TEST(M44, MulMaySquareItself) {
    M44 m = kGeneral;
    // The destination is also both factors, so mul has to read the old elements before overwriting
    // them. For M00 that is 2·2 + 0·1 + 1·0 + 3·1 = 7.
    m.mul(m, m);
    expectNear(m, rows(7, 1, 6, 11, 4, 9, 1, -1, 3, 7, 16, 9, 3, 0, 1, 4), 0);
}

TEST(M44, Mul3x3CombinesRotationPartsAndCopiesTheRestFromMata) {
    M44 b;
    b.setRotRaw(0, -1, 0, 1, 0, 0, 0, 0, 1).setTranslation(9, 9, 9);
    // The 9s and this 5 must not appear in the result: mul3x3 takes column 3 and the bottom row
    // from its second argument, here kGeneral.
    b.M30 = 5;
    M44 r;
    r.mul3x3(b, kGeneral);
    expectNear(r, rows(0, -2, 1, 3, 3, -1, 0, -1, 1, 0, 4, 2, 1, 0, 0, 1), 0);

    M44 self = kGeneral;
    self.mul3x3(b);
    EXPECT_TRUE(self.equals(r));
}

TEST(M44, Determinants) {
    EXPECT_DOUBLE_EQ(kGeneral.det(), -4);
    EXPECT_DOUBLE_EQ(kGeneral.det3x3(), 25);
    EXPECT_EQ(M44().det(), 1);
}

struct InverseCase {
    const char* name;
    M44 matrix;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// a dump of the matrix.
void PrintTo(const InverseCase& c, std::ostream* os) { *os << c.name; }

class M44Inverse : public testing::TestWithParam<InverseCase> {};

TEST_P(M44Inverse, TimesTheMatrixGivesTheIdentity) {
    const M44& m = GetParam().matrix;
    M44 inverse = m;
    EXPECT_EQ(&inverse.inv(), &inverse);
    // Both orders are checked, since a one-sided check could hide rounding error that shows on the
    // other side.
    expectNear(product(m, inverse), M44(), 1e-12);
    expectNear(product(inverse, m), M44(), 1e-12);
}

M44 lookAt() {
    M44 m;
    return m.setToLookAtTarget(V3(1, 2, 3), V3(-2, 0, 1), V3(0, 1, 0));
}

M44 projection() {
    M44 m;
    return m.setToProjection(1, 100, 60, 1.5);
}

// The tiny_determinant case has determinant 1e-20 and must still invert, so inv may not treat
// small determinants as zero. kGeneral has to stay defined above this table, because objects at
// namespace scope are initialized in order of definition.
const InverseCase kInverseCases[] = {
    {"identity", M44()},
    {"general", kGeneral},
    {"view", lookAt()},
    {"perspective", projection()},
    {"tiny_determinant", rows(1e-5, 0, 0, 0, 0, 1e-5, 0, 0, 0, 0, 1e-5, 0, 0, 0, 0, 1e-5)},
};

INSTANTIATE_TEST_SUITE_P(Table, M44Inverse, testing::ValuesIn(kInverseCases), CaseName());

TEST(M44, InverseOfAProductIsTheProductOfInversesReversed) {
    const M44 b = lookAt();
    M44 ab = product(kGeneral, b);
    ab.inv();
    M44 invA = kGeneral;
    M44 invB = b;
    expectNear(ab, product(invB.inv(), invA.inv()), 1e-12);
}

TEST(M44, NonInvertibleMatrixThrowsAndStaysUnchanged) {
    M44 zeroRow = kGeneral;
    // A zero row makes every term of the determinant 0, so the failure does not depend on
    // rounding. The final equals shows that inv throws before it writes anything.
    zeroRow.M10 = zeroRow.M11 = zeroRow.M12 = zeroRow.M13 = 0;
    M44 m = zeroRow;
    try {
        m.inv();
        FAIL() << "inv of a singular matrix returned";
    } catch (const MathError& e) {
        EXPECT_STREQ(e.what(), "non-invertible matrix");
    }
    EXPECT_TRUE(m.equals(zeroRow));

    M44 flat = kGeneral;
    // This clears row 2 of the 3x3 block but leaves M23 at 2. The full determinant is then 6, so
    // inv3x3 has to judge by the 3x3 determinant alone.
    flat.scaleAxisZ(0);
    m = flat;
    EXPECT_THROW(m.inv3x3(), MathError);
    EXPECT_TRUE(m.equals(flat));
}

TEST(M44, Inv3x3InvertsTheRotationPartAndClearsTheRest) {
    M44 m;
    m.inv3x3();
    expectNear(m, rows(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0), 0);

    M44 r = kGeneral;
    r.inv3x3();
    M44 rotationPart = kGeneral;
    rotationPart.setTranslation(0, 0, 0);
    rotationPart.M30 = 0;
    // inv3x3 leaves 0 in M33, so the corner is set to 1 before the product can be compared with
    // the identity.
    r.M33 = 1;
    expectNear(product(r, rotationPart), M44());
}

TEST(M44, Projection) {
    M44 m = kGeneral;
    // The arguments are near, far, field of view in degrees and aspect ratio. At 90 degrees M11 is
    // 1 / tan(45°) = 1, and an aspect of 2 halves M00 alone. M32 = -1 with M33 = 0 makes w equal
    // to -z.
    m.setToProjection(1, 256, 90, 1);
    EXPECT_NEAR(m.M00, 1, kTolerance);
    EXPECT_NEAR(m.M11, 1, kTolerance);
    EXPECT_EQ(m.M32, -1);
    EXPECT_EQ(m.M33, 0);
    EXPECT_EQ(m.M03, 0);
    EXPECT_NEAR(V3(0, 0, -1).prjZ(m), -1, kTolerance);
    EXPECT_NEAR(V3(0, 0, -256).prjZ(m), 1, kTolerance);

    m.setToProjection(1, 256, 90, 2);
    EXPECT_NEAR(m.M00, 0.5, kTolerance);
}

TEST(M44, OrthoMapsTheBoxOntoMinusOneToOne) {
    M44 m;
    // Near and far are distances along minus Z, so near 1 is the plane z = -1 and maps to -1.
    m.setToOrtho(-10, 30, 5, 25, 1, 11);
    V3 corner(-10, 5, -1);
    expectNear(corner.mul(m), {-1, -1, -1});
    V3 opposite(30, 25, -11);
    expectNear(opposite.mul(m), {1, 1, 1});

    M44 ortho2D;
    // Takes a corner with width and height: -10 + 40 = 30 and 5 + 20 = 25 give the same box.
    ortho2D.setToOrtho2D(-10, 5, 40, 20, 1, 11);
    EXPECT_TRUE(ortho2D.equals(m));
}

TEST(M44, LookAtBuildsAViewRotation) {
    M44 m = kGeneral;
    // The direction need not have unit length. Reaching the exact identity also shows that
    // setToLookAt clears the old translation and bottom row.
    m.setToLookAt(V3(0, 0, -5), V3(0, 1, 0));
    expectNear(m, M44(), 0);

    m.setToLookAt(V3(1, 0, 0), V3(0, 1, 0));
    expectNear(V3(1, 0, 0).mul(m), {0, 0, -1});
    expectNear(V3(0, 1, 0).mul(m), {0, 1, 0});
}

TEST(M44, LookAtTargetPutsTheTargetAheadAlongMinusZ) {
    M44 m;
    // A marker in the bottom row: setToLookAtTarget leaves it alone, whereas setToLookAt resets
    // that row.
    m.M30 = 2;
    m.setToLookAtTarget(V3(3, 0, 0), V3(0, 0, 0), V3(0, 1, 0));
    expectNear(V3(0, 0, 0).mul(m), {0, 0, -3});
    expectNear(V3(3, 1, 0).mul(m), {0, 1, 0});
    EXPECT_EQ(m.M30, 2);
}

TEST(M44, LookAtTargetAcceptsTheSharedAxisVectorAsArgument) {
    M44 camera;
    camera.setTranslation(3, 0, 0);
    M44 expected;
    expected.setToLookAtTarget(V3(3, 0, 0), V3(0, 0, 0), V3(0, 1, 0));
    M44 m;
    m.setToLookAtTarget(camera.pos(), V3(0, 0, 0), V3(0, 1, 0));
    EXPECT_TRUE(m.equals(expected));

    M44 up;
    up.setAxisX(V3(0, 1, 0));
    M44 direction;
    direction.setToLookAt(V3(1, 0, 0), V3(0, 1, 0));
    // axisX returns the shared scratch vector, so a look-at that used it for its own work before
    // reading the up vector would get a different matrix from direction.
    m.setToLookAt(V3(1, 0, 0), up.axisX());
    EXPECT_TRUE(m.equals(direction));
}

TEST(M44, LookAtTargetAtThePositionChangesNothing) {
    M44 m = kGeneral;
    // Position and target coincide, so there is no viewing direction to normalise, and the call
    // must leave even the translation as it was.
    m.setToLookAtTarget(V3(1, 2, 3), V3(1, 2, 3), V3(0, 1, 0));
    EXPECT_TRUE(m.equals(kGeneral));
}

TEST(M44, EqualsIsExact) {
    M44 m = kGeneral;
    EXPECT_TRUE(m.equals(kGeneral));
    // M23 lies outside the 3x3 block, so equals fails while equals3x3 still holds until M21
    // changes too.
    m.M23 += 1e-12;
    EXPECT_FALSE(m.equals(kGeneral));
    EXPECT_TRUE(m.equals3x3(kGeneral));
    m.M21 += 1e-12;
    EXPECT_FALSE(m.equals3x3(kGeneral));
}

TEST(M44, LerpTakesTheWeightFirst) {
    M44 m;
    // Each element is 0.75 of the old one plus 0.25 of kGeneral's, bottom row included: M00 is
    // 0.75 + 0.5 = 1.25. Quarters are exact in binary, which allows a tolerance of 0.
    m.lerp(0.25, kGeneral);
    expectNear(m, rows(1.25, 0, 0.25, 0.75, 0.25, 1.5, 0, -0.25, 0, 0.25, 1.75, 0.5, 0.25, 0, 0, 1), 0);
}

TEST(M44, ToStringAlignsFourDecimalsInFourLines) {
    EXPECT_EQ(M44().toString(), " 1.0000  0.0000  0.0000  0.0000\n"
                                " 0.0000  1.0000  0.0000  0.0000\n"
                                " 0.0000  0.0000  1.0000  0.0000\n"
                                " 0.0000  0.0000  0.0000  1.0000");
    M44 m;
    // A space stands in for the sign of non-negative numbers, but wider numbers get no padding, so
    // 12.3457 sticks out. -0.00001 rounds to zero and keeps its minus.
    m.setTranslation(-2.5, 12.34567, -0.00001);
    EXPECT_EQ(m.toString(), " 1.0000  0.0000  0.0000 -2.5000\n"
                            " 0.0000  1.0000  0.0000  12.3457\n"
                            " 0.0000  0.0000  1.0000 -0.0000\n"
                            " 0.0000  0.0000  0.0000  1.0000");
    // The translation's x and y are negative zeros.
    EXPECT_EQ(M44().setToOrtho(-1, 1, -1, 1, 0, 256).toString(), " 1.0000  0.0000  0.0000  0.0000\n"
                                                                 " 0.0000  1.0000  0.0000  0.0000\n"
                                                                 " 0.0000  0.0000 -0.0078 -1.0000\n"
                                                                 " 0.0000  0.0000  0.0000  1.0000");
}

} // namespace
