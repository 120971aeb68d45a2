/*
 * Covers building and transforming rays, then their intersection with a triangle. Most triangle
 * tests shoot at one right triangle in the plane z = 0, where the hit point's x and y are also the
 * weights of corners b and c. The tests settle which limits count as hits, that both sides count,
 * and what happens to the optional outputs.
 */
#include "math/MathExpect.h"
#include "orvik/math/M44.h"
#include "orvik/math/Ray.h"
#include "orvik/math/V3.h"

namespace {

// The right angle is at the origin and both legs have length 1, so a point of the plane is inside
// when x >= 0, y >= 0 and x + y <= 1.
const V3 kA(0, 0, 0);
const V3 kB(1, 0, 0);
const V3 kC(0, 1, 0);

// Goes through setV, which normalises the direction; tests that need another length write the
// fields directly.
Ray rayFrom(const V3& origin, const V3& direction) {
    Ray ray;
    ray.setV(origin, direction);
    return ray;
}

TEST(Ray, NewRayIsAllZero) {
    const Ray ray;
    EXPECT_TRUE(ray.origin.idt(V3()));
    EXPECT_TRUE(ray.direction.idt(V3()));
}

TEST(Ray, DirectionSettersNormalise) {
    Ray ray;
    ray.setV(V3(1, 2, 3), V3(0, 0, -4));
    expectNear(ray.origin, {1, 2, 3}, 0);
    expectNear(ray.direction, {0, 0, -1}, 0);
    // Omitted coordinates become 0 and do not keep their old values: y and z go from 2 and 3 to 0.
    ray.setOriginXYZ(4).setDirectionXYZ(3, 4);
    expectNear(ray.origin, {4, 0, 0}, 0);
    expectNear(ray.direction, {0.6, 0.8, 0});
    ray.setOriginV(V3(7, 8, 9)).setDirectionV(V3(0, 2, 0));
    expectNear(ray.origin, {7, 8, 9}, 0);
    expectNear(ray.direction, {0, 1, 0}, 0);
    // A zero direction stays zero, with no division by its length.
    ray.setDirectionXYZ(0, 0, 0);
    expectNear(ray.direction, {0, 0, 0}, 0);
}

TEST(Ray, SetRayCopiesWithoutNormalising) {
    Ray source;
    source.origin.setXYZ(1, 2, 3);
    // Writing the field directly gets round the normalising setters, so the length of 5 can show
    // that setRay copies it as it is.
    source.direction.setXYZ(0, 5, 0);
    Ray copy;
    copy.setRay(source);
    expectNear(copy.direction, {0, 5, 0}, 0);
    expectNear(copy.origin, {1, 2, 3}, 0);
}

TEST(Ray, MulTransformsAsPointsAndKeepsTheScale) {
    M44 m;
    m.scale(2, 2, 2).setTranslation(10, 0, 0);
    Ray ray = rayFrom(V3(1, 1, 0), V3(0, 0, -1));
    // The origin goes to 2 * 1 + 10 = 12. The direction is scaled to length 2 but not shifted by
    // 10, and it is not normalised again, so code that needs a unit direction must do that after
    // mul.
    ray.mul(m);
    expectNear(ray.origin, {12, 2, 0}, 0);
    expectNear(ray.direction, {0, 0, -2}, 0);
    EXPECT_EQ(ray.direction.len(), 2);
}

TEST(Ray, ToString) {
    EXPECT_EQ(rayFrom(V3(), V3(0, 0, -1)).toString(), "ray [(0.000,0.000,0.000):(0.000,0.000,-1.000)]");
}

TEST(RayTriangle, HitGivesThePointAndTheTextureCoordinates) {
    const Ray ray = rayFrom(V3(0.25, 0.25, 1), V3(0, 0, -1));
    V3 out, uvout;
    const V3 auv(0, 0), buv(1, 0), cuv(0, 1);
    EXPECT_TRUE(ray.testTriangle(kA, kB, kC, &out, &auv, &buv, &cuv, &uvout));
    expectNear(out, {0.25, 0.25, 0});
    expectNear(uvout, {0.25, 0.25, 0});
}

TEST(RayTriangle, IsTwoSided) {
    const Ray ray = rayFrom(V3(0.25, 0.25, 1), V3(0, 0, -1));
    V3 out;
    EXPECT_TRUE(ray.testTriangle(kA, kC, kB, &out));
    expectNear(out, {0.25, 0.25, 0});
}

TEST(RayTriangle, TreatsTheRayAsAWholeLine) {
    // The ray starts below the plane and points away from it, so the crossing lies one unit behind
    // the origin, and it still counts. Callers that want hits ahead have to check that themselves.
    const Ray ray = rayFrom(V3(0.25, 0.25, -1), V3(0, 0, -1));
    V3 out;
    EXPECT_TRUE(ray.testTriangle(kA, kB, kC, &out));
    expectNear(out, {0.25, 0.25, 0});
}

TEST(RayTriangle, OutMayBeACorner) {
    const Ray ray = rayFrom(V3(0.25, 0.25, 1), V3(0, 0, -1));
    V3 a = kA;
    // The first corner is also the output, so the point has to be written after the corner's last
    // use.
    EXPECT_TRUE(ray.testTriangle(a, kB, kC, &a));
    expectNear(a, {0.25, 0.25, 0});
}

TEST(RayTriangle, InterpolatesTextureCoordinatesFromTheCorners) {
    const Ray ray = rayFrom(V3(0.5, 0.25, 1), V3(0, 0, -1));
    V3 uvout;
    const V3 auv(0.5, 0.5, 9), buv(1, 0.5, 9), cuv(0.5, 1, 9);
    // Corner weights at (0.5, 0.25) are 0.25, 0.5 and 0.25, so u = 0.125 + 0.5 + 0.125 = 0.75 and
    // v = 0.125 + 0.25 + 0.25 = 0.625. The corners' z of 9 is ignored, and a null point output is
    // accepted.
    EXPECT_TRUE(ray.testTriangle(kA, kB, kC, nullptr, &auv, &buv, &cuv, &uvout));
    expectNear(uvout, {0.75, 0.625, 0});
}

struct TriangleCase {
    const char* name;
    V3 origin;
    V3 direction;
    bool hit;
};

void PrintTo(const TriangleCase& c, std::ostream* os) { *os << c.name; }

class RayTriangleCase : public testing::TestWithParam<TriangleCase> {};

// Edges and corners belong to the triangle. A ray lying in the plane is a miss even though it
// crosses the triangle, and the slanted one arrives at (0.2, 0.2, 0).
const TriangleCase kTriangleCases[] = {
    {"inside", {0.25, 0.25, 1}, {0, 0, -1}, true},
    {"through_an_edge", {0.5, 0, 1}, {0, 0, -1}, true},
    {"through_the_hypotenuse", {0.5, 0.5, 1}, {0, 0, -1}, true},
    {"through_a_corner", {1, 0, 1}, {0, 0, -1}, true},
    {"slanted", {0, 0, 2}, {0.1, 0.1, -1}, true},
    {"beside_u", {-0.1, 0.5, 1}, {0, 0, -1}, false},
    {"beside_v", {0.5, -0.1, 1}, {0, 0, -1}, false},
    {"beyond_the_hypotenuse", {0.6, 0.6, 1}, {0, 0, -1}, false},
    {"parallel_to_the_plane", {0.25, 0.25, 1}, {1, 0, 0}, false},
    {"parallel_within_the_plane", {-1, 0.25, 0}, {1, 0, 0}, false},
    {"zero_direction", {0.25, 0.25, 1}, {0, 0, 0}, false},
};

TEST_P(RayTriangleCase, HitsOrMissesInBothWindings) {
    const TriangleCase& c = GetParam();
    Ray ray;
    // Fields are set directly so that the slanted direction keeps its length and the zero
    // direction reaches testTriangle unchanged.
    ray.origin.setV(c.origin);
    ray.direction.setV(c.direction);
    EXPECT_EQ(ray.testTriangle(kA, kB, kC), c.hit);
    // Swapping b and c reverses the winding and the sign of the determinant, so the limits are
    // checked for both signs.
    EXPECT_EQ(ray.testTriangle(kA, kC, kB), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Table, RayTriangleCase, testing::ValuesIn(kTriangleCases), CaseName());

TEST(RayTriangle, MissLeavesTheOutputsAlone) {
    const Ray ray = rayFrom(V3(2, 2, 1), V3(0, 0, -1));
    V3 out(7, 7, 7), uvout(8, 8, 8);
    const V3 uv;
    EXPECT_FALSE(ray.testTriangle(kA, kB, kC, &out, &uv, &uv, &uv, &uvout));
    expectNear(out, {7, 7, 7}, 0);
    expectNear(uvout, {8, 8, 8}, 0);
}

// A determinant this small counts as parallel, although the line runs through the triangle.
TEST(RayTriangle, NearlyZeroDeterminantIsNoHit) {
    // The point lies inside both triangles. With legs of 1e-9 the determinant is about 1e-18 and
    // is rejected; with 1e-7 it is about 1e-14 and accepted, so the limit lies between the two.
    const Ray ray = rayFrom(V3(2e-10, 2e-10, 1), V3(0, 0, -1));
    const V3 tinyB(1e-9, 0, 0), tinyC(0, 1e-9, 0);
    EXPECT_FALSE(ray.testTriangle(kA, tinyB, tinyC));
    EXPECT_FALSE(ray.testTriangle(kA, tinyC, tinyB));
    const V3 smallB(1e-7, 0, 0), smallC(0, 1e-7, 0);
    EXPECT_TRUE(ray.testTriangle(kA, smallB, smallC));
}

} // namespace
