/*
 * Checks an axis-aligned box: its growth around points, its centre, and whether a ray meets it.
 * The ray cases run as a table against one cube, and the other tests build their boxes by init
 * followed by extend. Expected coordinates are small whole numbers, compared with zero tolerance.
 */
#include "math/MathExpect.h"
#include "orvik/math/AABox.h"
#include "orvik/math/Ray.h"

namespace {

struct BoxRayCase {
    const char* name;
    V3 origin;
    V3 direction;
    bool hit;
};

void PrintTo(const BoxRayCase& c, std::ostream* os) { *os << c.name; }

class AABoxIntersects : public testing::TestWithParam<BoxRayCase> {};

// Against the box from (−1, −1, −1) to (1, 1, 1).
const BoxRayCase kBoxRayCases[] = {
    {"towards_the_box", {0, 0, 5}, {0, 0, -1}, true},
    {"away_from_the_box", {0, 0, 5}, {0, 0, 1}, false},
    {"origin_inside", {0, 0, 0}, {0.3, -0.7, 0.2}, true},
    {"origin_inside_zero_direction", {0, 0, 0}, {0, 0, 0}, true},
    {"origin_on_a_face", {1, 0, 0}, {1, 0, 0}, true},
    {"passing_beside", {5, 0, 0}, {0, 1, 0}, false},
    {"diagonal_towards_a_corner", {3, 3, 3}, {-1, -1, -1}, true},
    {"unnormalised_direction", {0, 0, -5}, {0, 0, 10}, true},
    {"grazing_an_edge", {1, 5, 1}, {0, -1, 0}, true},
    {"just_missing_an_edge", {1.001, 5, 1}, {0, -1, 0}, false},
    {"slanted_miss", {5, 0, 0}, {-1, 1, 0}, false},
    {"slanted_hit", {5, 0, 0}, {-1, 0.2, 0}, true},
    {"outside_on_two_axes_zero_direction", {5, 5, 0}, {0, 0, 0}, false},
};

// Faces and edges count as inside. The slanted hit reaches x = 1 after 4 steps at y 0.8, within
// the cube, while the slanted miss is at y 4 by then. A zero direction makes the ray a single
// point, which hits only from inside.
TEST_P(AABoxIntersects, FromACube) {
    const BoxRayCase& c = GetParam();
    AABox box;
    box.init(-1, -1, -1).extend(1, 1, 1);
    Ray ray;
    ray.origin.setV(c.origin);
    ray.direction.setV(c.direction);
    EXPECT_EQ(box.intersects(ray), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Table, AABoxIntersects, testing::ValuesIn(kBoxRayCases), CaseName());

TEST(AABox, NewBoxIsThePointAtTheOrigin) {
    const AABox box;
    expectNear(box.min, {0, 0, 0}, 0);
    expectNear(box.max, {0, 0, 0}, 0);
}

TEST(AABox, ExtendGrowsAroundThePoints) {
    AABox box;
    // init discards the origin point of a new box, so min z ends at 3, not 0.
    box.init(1, 2, 3).extend(-1, 5, 3).extend(0, 0, 4);
    expectNear(box.min, {-1, 0, 3}, 0);
    expectNear(box.max, {1, 5, 4}, 0);
    EXPECT_EQ(box.width(), 2);
    EXPECT_EQ(box.height(), 5);
    EXPECT_EQ(box.depth(), 1);
}

TEST(AABox, CenterReusesTheBoxsOwnVector) {
    AABox box;
    box.init(0, 0, 0).extend(2, 4, 6);
    const V3& first = box.center();
    expectNear(first, {1, 2, 3}, 0);
    // The box now spans x -2..2, so the centre's x becomes 0. The second call overwrites the
    // shared vector, so first changes too; callers must copy a centre they want to keep.
    box.extend(-2, 0, 0);
    const V3& second = box.center();
    EXPECT_EQ(&first, &second);
    expectNear(second, {0, 2, 3}, 0);
}

} // namespace
