/*
 * Checks the orthographic camera against hand-computed numbers, with an 800 by 600 viewport
 * centred on the world origin. Most tests start from one helper camera, change fields if needed,
 * call update() again and then read matrices, pick rays, projected points or frustum corners.
 * Input screen points count y from the top, while projected points count it from the bottom, so
 * several expected values carry a flip of height − y − 1. The tests that leave sizes at −1 need a
 * started engine and use a fixture that resets the global context.
 */
#include "orvik/OrthographicCamera.h"

#include <gtest/gtest.h>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/math/AABox.h"
#include "orvik/math/Ray.h"

namespace {

constexpr double W = 800;
constexpr double H = 600;

void expectV3(const V3& actual, double x, double y, double z) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
    EXPECT_NEAR(actual.z, z, 1e-9);
}

// The game's camera: built without arguments, then sized to the screen every frame.
OrthographicCamera gameCamera() {
    OrthographicCamera camera;
    camera.viewportWidth = W;
    camera.viewportHeight = H;
    // The sizes are plain fields, so the matrices follow them only after update().
    camera.update();
    return camera;
}

TEST(OrthographicCamera, GameSettingsMapPixelsAroundTheScreenCentreWithTheDepthShift) {
    const OrthographicCamera camera = gameCamera();
    // Half the half-width and half the half-height: 200 of 400 gives 0.5, −150 of 300 gives −0.5.
    // Depth comes out as −z / 128, so −64 gives 0.5.
    V3 p(200, -150, -64);
    p.prj(camera.combined);
    expectV3(p, 2 * 200 / W, 2 * -150 / H, 0.5);
    expectV3(V3(0, 0, 0).prj(camera.combined), 0, 0, 0);
    expectV3(V3(0, 0, -128).prj(camera.combined), 0, 0, 1);
    // The shift is in combined only.
    expectV3(V3(0, 0, 0).prj(camera.projection), 0, 0, -1);
}

TEST(OrthographicCamera, PickRaysOfTheGameCamera) {
    const OrthographicCamera camera = gameCamera();
    struct Case {
        double x, y;
        double ox, oy;
    };
    // Column x maps to x − 400 and row y to (600 − y − 1) − 300. Row 0 therefore lands on 299 and
    // not 300, and the centre pixel (400, 300) lands on y = −1.
    const Case cases[] = {{0, 0, -400, 299}, {400, 300, 0, -1}, {799, 599, 399, -300}, {10, 20, -390, 279}};
    for (const Case& c : cases) {
        const Ray& ray = camera.getPickRay(c.x, c.y, 0, 0, W, H);
        // The ray starts where combined gives depth −1, which is z = 128 because depth is −z /
        // 128.
        expectV3(ray.origin, c.ox, c.oy, 128);
        expectV3(ray.direction, 0, 0, -1);
    }
}

TEST(OrthographicCamera, ThePickRayIsSharedAndOverwrittenByTheNextCall) {
    const OrthographicCamera camera = gameCamera();
    const OrthographicCamera other = gameCamera();
    // Two different cameras hand out the same Ray object, so a caller that needs a ray beyond the
    // next getPickRay() must copy it. Here the first reference ends up showing the ray for (400,
    // 300).
    Ray& first = camera.getPickRay(0, 0, 0, 0, W, H);
    Ray& second = other.getPickRay(400, 300, 0, 0, W, H);
    EXPECT_EQ(&first, &second);
    expectV3(first.origin, 0, -1, 128);
}

TEST(OrthographicCamera, ProjectGivesWindowPointsWithYFromTheBottom) {
    const OrthographicCamera camera = gameCamera();
    V3 origin(0, 0, 0);
    camera.project(origin, 0, 0, W, H);
    expectV3(origin, 400, 300, 0.5);
    V3 corner(-400, 300, -128);
    // The viewport offset is added after scaling: x is 10 + 0, y is 20 + 600. Depth is moved from
    // −1..1 to 0..1, so the far value 1 stays 1.
    camera.project(corner, 10, 20, W, H);
    expectV3(corner, 10, 20 + H, 1);
}

TEST(OrthographicCamera, UnprojectThenProjectTurnsTheScreenYOver) {
    const OrthographicCamera camera = gameCamera();
    // The round trip is not an identity in y: unproject flips the row and project does not flip it
    // back, so 45 becomes 600 − 45 − 1 = 554. x and depth return unchanged.
    V3 p(123, 45, 0.25);
    camera.unproject(p, 0, 0, W, H);
    camera.project(p, 0, 0, W, H);
    expectV3(p, 123, H - 45 - 1, 0.25);
}

TEST(OrthographicCamera, RightDirMirrorsAndZoomScales) {
    OrthographicCamera mirrored = gameCamera();
    // A negative rightDir swaps left and right: world x = 100 lands 100 pixels left of the centre
    // at 400.
    mirrored.rightDir = -1;
    mirrored.update();
    V3 right(100, 0, 0);
    mirrored.project(right, 0, 0, W, H);
    EXPECT_NEAR(right.x, 300, 1e-9);

    OrthographicCamera zoomed = gameCamera();
    // Zoom divides the distance from the centre: 200 / 2 + 400 = 500 and 100 / 2 + 300 = 350.
    zoomed.zoom = 2;
    zoomed.update();
    V3 twoUnits(200, 100, 0);
    zoomed.project(twoUnits, 0, 0, W, H);
    expectV3(twoUnits, 500, 350, 0.5);
}

// A viewport size of −1 stands for the screen of the engine context.
class CameraOnScreen : public testing::Test {
protected:
    CameraOnScreen() { host.startEngine(); }
    // The body runs before the host member is destroyed, so the global context is reset while its
    // host still exists.
    ~CameraOnScreen() override { CTX::resetForTests(); }

    TestHost host{TestHost::optionsOfSize(800, 600)};
};

TEST_F(CameraOnScreen, UpdateViewPortAndTheConversionsTakeTheScreenSizeForMinusOne) {
    OrthographicCamera camera;
    camera.updateViewPort();
    EXPECT_EQ(camera.viewportWidth, W);
    EXPECT_EQ(camera.viewportHeight, H);
    camera.update();
    expectV3(camera.getPickRay(0, 0).origin, -400, 299, 128);
    V3 origin(0, 0, 0);
    camera.project(origin);
    expectV3(origin, 400, 300, 0.5);

    // Each size is resolved separately: 100 is taken as given and only the −1 is replaced by the
    // screen height.
    camera.updateViewPort(100, -1);
    EXPECT_EQ(camera.viewportWidth, 100);
    EXPECT_EQ(camera.viewportHeight, H);
}

TEST(OrthographicCamera, AZeroViewportGivesNonFiniteMatricesWithoutAnError) {
    // The constructor already computes the matrices, so no update() is needed to see the division
    // by the zero width.
    OrthographicCamera camera(0, H);
    EXPECT_FALSE(std::isfinite(camera.combined.M00));
}

TEST(Camera, LookAtNormalisesAndNormalizeUpRebuildsTheAxes) {
    OrthographicCamera camera = gameCamera();
    // The vector from the camera to the target is (3, 0, −4) with length 5, which gives (0.6, 0,
    // −0.8).
    camera.setTranslation(0, 0, 5).lookAt(3, 0, 1);
    expectV3(camera.direction, 0.6, 0, -0.8);
    expectV3(camera.up, 0, 1, 0);

    camera.direction.setXYZ(0, 0, -1);
    // This up is deliberately not perpendicular to the direction. Right is direction × up = (1, 0,
    // 0), and up is rebuilt as right × direction = (0, 1, 0). With rightDir = −1 right is negated
    // first, so the rebuilt up turns over as well.
    camera.up.setXYZ(0, 1, 1);
    camera.normalizeUp();
    expectV3(camera.right, 1, 0, 0);
    expectV3(camera.up, 0, 1, 0);
    camera.rightDir = -1;
    camera.normalizeUp();
    expectV3(camera.right, -1, 0, 0);
    expectV3(camera.up, 0, -1, 0);
}

TEST(Frustum, CornersOfTheGameCamera) {
    OrthographicCamera camera = gameCamera();
    camera.update(true);
    // Corner order is encoded in the index: the first four are left, within each four the first
    // two are at the bottom, and even indices are on the near side.
    for (std::size_t i = 0; i < 8; ++i) {
        const V3& corner = camera.frustum.corners[i];
        EXPECT_NEAR(corner.x, i < 4 ? -400 : 400, 1e-9) << i;
        EXPECT_NEAR(corner.y, i % 4 < 2 ? -300 : 300, 1e-9) << i;
        EXPECT_NEAR(corner.z, i % 2 == 0 ? -128 : -256, 1e-9) << i;
    }
}

TEST(Frustum, BoxTestSeparatesOnEveryFaceAndCountsFacesAsOutside) {
    OrthographicCamera camera = gameCamera();
    camera.update(true);
    const M44 identity;
    const auto box = [](double x0, double y0, double z0, double x1, double y1, double z1) {
        AABox b;
        b.init(x0, y0, z0).extend(x1, y1, z1);
        return b;
    };
    struct Case {
        AABox box;
        bool intersects;
    };
    // The order matters, because the last entry is used again by its index below.
    const Case cases[] = {
        {box(-500, -10, -200, -450, 10, -150), false},   // left of every corner
        {box(450, -10, -200, 500, 10, -150), false},     // right
        {box(-10, -400, -200, 10, -350, -150), false},   // below
        {box(-10, 350, -200, 10, 400, -150), false},     // above
        {box(-10, -10, -300, 10, 10, -260), false},      // behind the far plane
        {box(-10, -10, -100, 10, 10, 0), false},         // in front of the near plane
        {box(-500, -10, -200, -400, 10, -150), false},   // touches the left face only
        {box(-450, -350, -140, -390, -290, -120), true}, // holds a corner
        {box(-10, -10, -200, 10, 10, -150), true},       // inside, holds no corner
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(camera.frustum.doesIntersect(cases[i].box, identity), cases[i].intersects) << i;
    }
    // The same box intersects under the identity matrix, so only the 1000 unit shift can make the
    // result false.
    M44 shift;
    shift.setTranslation(-1000, 0, 0);
    EXPECT_FALSE(camera.frustum.doesIntersect(cases[8].box, shift));
}

} // namespace
