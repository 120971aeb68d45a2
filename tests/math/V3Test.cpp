/*
 * Checks the vector type V3: in-place operations, queries, conversion to and from flat lists, and
 * transforms by a 4x4 matrix. Simple operations sit in a table whose rows pair a start value with
 * a function and an expected result, and one parameterized test runs them all. Separate tests
 * cover what the table cannot show, such as arguments that alias the vector, NaN input and which
 * object a call returns. A tolerance of 0 marks results that must be exact.
 */
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "math/MathExpect.h"
#include "orvik/math/V3.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct OperationCase {
    const char* name;
    V3 start;
    // The return type is a reference so that the test can compare addresses. Each lambda spells
    // out -> V3& because a deduced return type would be a copy.
    std::function<V3&(V3&)> operation;
    V3 expected;
};

// These two must stay above the table: its rows copy kB into their expected values during static
// initialization, which follows the order of definition within a file.
const V3 kA(4, 8, 0);
const V3 kB(1, -2, 3);

// The weight of mix belongs to its first vector: 0.25 of (4, 8, 0) plus 0.75 of (0, 4, 4) gives
// (1, 5, 3). rotateAroundAxis takes radians, unlike the quaternion's setFromAxis. The chained row
// computes ((4, 8, 0) - (1, -2, 3)) * 2 = (6, 20, -6).
const OperationCase kOperationCases[] = {
    {"setXYZ defaults to zero", {1, 2, 3}, [](V3& v) -> V3& { return v.setXYZ(7); }, {7, 0, 0}},
    {"setV", {1, 2, 3}, [](V3& v) -> V3& { return v.setV(kB); }, kB},
    {"copy", {1, 2, 3}, [](V3& v) -> V3& { return v.copy(kB); }, kB},
    {"add one number reaches x only", {1, 1, 1}, [](V3& v) -> V3& { return v.add(5); }, {6, 1, 1}},
    {"add", {1, 1, 1}, [](V3& v) -> V3& { return v.add(1, 2, 3); }, {2, 3, 4}},
    {"sub", {1, 1, 1}, [](V3& v) -> V3& { return v.sub(1, 2, 3); }, {0, -1, -2}},
    {"addV", {1, 1, 1}, [](V3& v) -> V3& { return v.addV(kB); }, {2, -1, 4}},
    {"subV", {1, 1, 1}, [](V3& v) -> V3& { return v.subV(kB); }, {0, 3, -2}},
    {"addVS", {1, 1, 1}, [](V3& v) -> V3& { return v.addVS(kB, 2); }, {3, -3, 7}},
    {"scale", {1, -2, 3}, [](V3& v) -> V3& { return v.scale(-2); }, {-2, 4, -6}},
    {"scaleXYZ", {1, -2, 3}, [](V3& v) -> V3& { return v.scaleXYZ(2, 3, 4); }, {2, -6, 12}},
    {"div", {2, -4, 8}, [](V3& v) -> V3& { return v.div(4); }, {0.5, -1, 2}},
    {"crs", {1, 0, 0}, [](V3& v) -> V3& { return v.crs(V3(0, 1, 0)); }, {0, 0, 1}},
    {"crs general", {1, 2, 3}, [](V3& v) -> V3& { return v.crs(V3(4, 5, 6)); }, {-3, 6, -3}},
    {"crsXYZ", {0, 1, 0}, [](V3& v) -> V3& { return v.crsXYZ(0, 0, 1); }, {1, 0, 0}},
    {"minXYZ only where strictly smaller",
     {0, 2, 1},
     [](V3& v) -> V3& { return v.minXYZ(1, 1, 1); },
     {0, 1, 1}},
    {"maxXYZ only where strictly larger",
     {0, 2, 1},
     [](V3& v) -> V3& { return v.maxXYZ(1, 1, 1); },
     {1, 2, 1}},
    {"nor of zero stays zero", {0, 0, 0}, [](V3& v) -> V3& { return v.nor(); }, {0, 0, 0}},
    {"nor", {3, 0, 4}, [](V3& v) -> V3& { return v.nor(); }, {0.6, 0, 0.8}},
    {"nor to length 5", {3, 4, 0}, [](V3& v) -> V3& { return v.nor(5); }, {3, 4, 0}},
    {"nor to length 2", {0, 0, 10}, [](V3& v) -> V3& { return v.nor(2); }, {0, 0, 2}},
    {"mix weights a", {0, 0, 0}, [](V3& v) -> V3& { return v.mix(0.25, kA); }, {1, 2, 0}},
    {"mix of two others", {9, 9, 9}, [](V3& v) -> V3& { return v.mix(0.25, kA, V3(0, 4, 4)); }, {1, 5, 3}},
    {"lerp", {0, 0, 0}, [](V3& v) -> V3& { return v.lerp(kA, 0.25); }, {1, 2, 0}},
    {"rotateAroundAxis quarter turn about z",
     {1, 0, 0},
     [](V3& v) -> V3& { return v.rotateAroundAxis(V3(0, 0, 1), kPi / 2); },
     {0, 1, 0}},
    {"rotateAroundAxis about x",
     {0, 1, 0},
     [](V3& v) -> V3& { return v.rotateAroundAxis(V3(1, 0, 0), kPi / 2); },
     {0, 0, 1}},
    {"rotateAroundAxis keeps the part along the axis",
     {1, 1, 1},
     [](V3& v) -> V3& { return v.rotateAroundAxis(V3(0, 0, 1), kPi); },
     {-1, -1, 1}},
    {"rotateAroundAxis of another vector",
     {5, 5, 5},
     [](V3& v) -> V3& { return v.rotateAroundAxis(V3(0, 1, 0), kPi / 2, V3(1, 0, 0)); },
     {0, 0, -1}},
    {"chained", {1, 1, 1}, [](V3& v) -> V3& { return v.setV(kA).subV(kB).scale(2); }, {6, 20, -6}},
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

class V3Operation : public testing::TestWithParam<OperationCase> {};

TEST_P(V3Operation, ChangesInPlaceAndReturnsItself) {
    const OperationCase& c = GetParam();
    V3 v = c.start;
    V3& result = c.operation(v);
    // Equal addresses prove that the operation returned the vector itself, which chaining relies
    // on; a returned copy would lose the later steps.
    EXPECT_EQ(&result, &v);
    expectNear(v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, V3Operation, testing::ValuesIn(kOperationCases), CaseName());

TEST(V3, NewVectorTakesItsArgumentsWithZeroDefaults) {
    const V3 v(1, 2);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 2);
    EXPECT_EQ(v.z, 0);
}

TEST(V3, OperationsMayReadTheVectorItself) {
    V3 v(1, 2, 3);
    // v is both target and input, giving 0.5 * 1 + 0.5 * 3 = 2 for x.
    v.mix(0.5, v, V3(3, 4, 5));
    expectNear(v, {2, 3, 4});

    V3 rotated(1, 2, 3);
    const V3 axis = V3(1, 1, 0).nor();
    V3 expected;
    // The reference result reads from a separate vector, so it cannot suffer from overwriting its
    // own input. The in-place call must match it, which fails if x is stored before y and z are
    // computed from the old x.
    expected.rotateAroundAxis(axis, 1.1, V3(1, 2, 3));
    rotated.rotateAroundAxis(axis, 1.1);
    expectNear(rotated, expected);
    EXPECT_NEAR(rotated.len(), V3(1, 2, 3).len(), kTolerance);
}

TEST(V3, RotateAroundAxisLeavesTheSourceVectorAlone) {
    const V3 source(1, 0, 0);
    V3 target;
    target.rotateAroundAxis(V3(0, 0, 1), kPi / 2, source);
    expectNear(source, {1, 0, 0}, 0);
}

TEST(V3, NorOfNaNLeavesItUnchanged) {
    V3 v(kNaN, 1, 2);
    // Dividing by the NaN length would spread NaN to y and z, so their old values show that no
    // division took place.
    v.nor();
    EXPECT_TRUE(std::isnan(v.x));
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(v.z, 2);
}

TEST(V3, XyFromAngPointsAlongYAtZeroAndKeepsZ) {
    V3 v(5, 5, 5);
    // The angle is measured from the y axis towards x, so x follows the sine and y the cosine.
    v.xyFromAng(0);
    expectNear(v, {0, 1, 5}, 0);
    v.xyFromAng(kPi / 2);
    // The cosine of the rounded kPi / 2 is not exactly 0, so this check needs the default
    // tolerance.
    expectNear(v, {1, 0, 5});
}

TEST(V3, Queries) {
    const V3 v(2, 3, 6);
    EXPECT_EQ(v.len(), 7);
    EXPECT_EQ(v.len2(), 49);
    // Without an argument dot is the squared length, 4 + 9 + 36 = 49.
    EXPECT_EQ(v.dot(), 49);
    EXPECT_EQ(v.dotV(V3(1, -1, 2)), 11);
    EXPECT_EQ(v.sqDist(V3(1, 1, 4)), 9);
    EXPECT_EQ(v.dst(V3(1, 1, 4)), 3);
}

// On V3 idt compares two vectors, while on Quaternion it sets the identity. Negative zero equals
// zero, and a vector holding NaN does not even equal itself.
TEST(V3, IdtIsExactEquality) {
    EXPECT_TRUE(V3(0, 0, 0).idt(V3(-0.0, 0, 0)));
    EXPECT_TRUE(V3(1, 2, 3).idt(V3(1, 2, 3)));
    EXPECT_FALSE(V3(1, 2, 3).idt(V3(1, 2, 3.0000001)));
    const V3 withNaN(kNaN, 0, 0);
    EXPECT_FALSE(withNaN.idt(withNaN));
}

TEST(V3, ToStringHasThreeDecimalsAndNoBlanks) {
    EXPECT_EQ(V3(1, -2.5, 0).toString(), "(1.000,-2.500,0.000)");
    EXPECT_EQ(V3(2.0 / 3, -1234.56789, 1e-9).toString(), "(0.667,-1234.568,0.000)");
    // An exact negative zero loses its sign, but -0.0001 keeps it after being rounded to three
    // decimals.
    EXPECT_EQ(V3(-0.0, -0.0001, 0).toString(), "(0.000,-0.000,0.000)");
}

TEST(V3, FlatListsWithOffsets) {
    const std::vector<double> values = {9, 1, 2, 3};
    EXPECT_TRUE(V3().setFromArray(values, 1).idt(V3(1, 2, 3)));
    EXPECT_TRUE(V3().setFromArray(values).idt(V3(9, 1, 2)));

    const std::array<double, 4> reals = {9, 4, 5, 6};
    EXPECT_TRUE(V3().setFromVector(reals, 1).idt(V3(4, 5, 6)));
    // Only x and y are read, from index 2 on, so z keeps its 7.
    EXPECT_TRUE(V3(0, 0, 7).setFromVector2(reals, 2).idt(V3(5, 6, 7)));

    std::array<double, 5> out = {0, 0, 0, 0, 0};
    // The offset is the index where x goes; the entries before it stay untouched.
    V3(1, 2, 3).setToVector(out, 2);
    EXPECT_EQ(out, (std::array<double, 5>{0, 0, 1, 2, 3}));

    EXPECT_EQ(V3(1, 2, 3).asArray(), (std::vector<double>{1, 2, 3}));
}

// A derived vector that extends copy, as the play field's circles do.
class TaggedV3 : public V3 {
public:
    int tag = 0;
    V3& copy(const V3& v) override {
        // A plain V3 as source has no tag to give, so the target then keeps its own.
        if (const auto* tagged = dynamic_cast<const TaggedV3*>(&v)) {
            tag = tagged->tag;
        }
        // The qualified name is needed: a bare copy(v) would call this override again without end.
        return V3::copy(v);
    }
};

TEST(V3, CopyReachesTheOverrideThroughTheBase) {
    TaggedV3 source;
    source.setXYZ(1, 2, 3);
    source.tag = 7;
    TaggedV3 target;
    V3& base = target;
    // The call goes through a V3 reference, so the tag arrives only if copy is dispatched
    // virtually.
    base.copy(source);
    EXPECT_EQ(target.tag, 7);
    EXPECT_TRUE(target.idt(source));
}

// Row by row: a rotation about z, a translation (1, 2, 3) and a projective bottom row.
const M44 kProjective = rows(0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 1, 1);

TEST(V3Transform, MulIsAffineAndIgnoresTheBottomRow) {
    V3 v(1, 0, 1);
    // With (1, 0, 1) the rows give x = 0 + 1, y = 1 + 2 and z = 1 + 3. The bottom row would give w
    // = 2, which mul does not divide by.
    EXPECT_EQ(&v.mul(kProjective), &v);
    expectNear(v, {1, 3, 4}, 0);
}

TEST(V3Transform, MulIntoAnotherVectorReturnsIt) {
    const V3 v(1, 0, 1);
    V3 into;
    EXPECT_EQ(&v.mul(kProjective, into), &into);
    expectNear(into, {1, 3, 4}, 0);
    expectNear(v, {1, 0, 1}, 0);
}

TEST(V3Transform, PrjDividesByTheBottomRowAndReturnsTheSource) {
    V3 a(1, 0, 1);
    V3 b;
    // The same sums as for mul are divided by w = 1 + 1 = 2. The return value is the source a,
    // whereas mul with a target returns the target, so the two chain differently.
    EXPECT_EQ(&a.prj(kProjective, b), &a);
    expectNear(b, {0.5, 1.5, 2}, 0);
    expectNear(a, {1, 0, 1}, 0);
    EXPECT_EQ(a.prjX(kProjective), b.x);
    EXPECT_EQ(a.prjY(kProjective), b.y);
    EXPECT_EQ(a.prjZ(kProjective), b.z);

    a.prj(kProjective);
    expectNear(a, b, 0);
}

TEST(V3Transform, PrjRotLeavesOutTheTranslationButKeepsW) {
    V3 a(1, 0, 1);
    V3 b;
    EXPECT_EQ(&a.prjRot(kProjective, b), &a);
    // Without the translation the sums are (0, 1, 1); w is still 2, as the bottom row counts in
    // full.
    expectNear(b, {0, 0.5, 0.5}, 0);

    M44 translation;
    translation.setTranslation(4, 5, 6);
    V3 c(1, 2, 3);
    c.prjRot(translation);
    expectNear(c, {1, 2, 3}, 0);
}

} // namespace
