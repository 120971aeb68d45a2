// Math types against glm in double precision, pair by pair: BM_<Operation>_Orvik beside
// BM_<Operation>_Glm doing the same work on the same data.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtx/intersect.hpp>

#include "orvik/math/AABox.h"
#include "orvik/math/M44.h"
#include "orvik/math/Ray.h"
#include "orvik/math/V3.h"

namespace {

// A general invertible transform: rotation, scale, translation and a projective bottom row.
M44 sampleMatrix() {
    M44 m;
    m.setToRotation(V3(0, 0.6, 0.8), 35).scale(1.5, 0.75, 2).setTranslation(3, -2, 5);
    // The two bottom-row entries are written after the chained calls and leave the transform
    // non-affine, so neither side's multiply or inverse can be given a matrix whose last row is
    // trivial.
    m.M30 = 0.01;
    m.M31 = -0.02;
    return m;
}

// Each group of four arguments walks down one column of the M44, so M30 comes fourth and lands in
// glm's m[0][3]. Listing the entries row by row would hand glm the transpose.
glm::dmat4 toGlm(const M44& m) {
    // glm is column-major: m[column][row].
    return glm::dmat4(m.M00, m.M10, m.M20, m.M30, m.M01, m.M11, m.M21, m.M31, m.M02, m.M12, m.M22, m.M32,
                      m.M03, m.M13, m.M23, m.M33);
}

void BM_M44Mul_Orvik(benchmark::State& state) {
    M44 a = sampleMatrix();
    M44 b = sampleMatrix().tra();
    M44 r;
    for (auto _ : state) {
        // Marking the inputs as possibly changed keeps the compiler from computing the product
        // once outside the loop; marking the result forces it to be produced on each pass.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        r.mul(b, a);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_M44Mul_Orvik);

void BM_M44Mul_Glm(benchmark::State& state) {
    glm::dmat4 a = toGlm(sampleMatrix());
    glm::dmat4 b = toGlm(sampleMatrix().tra());
    glm::dmat4 r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_M44Mul_Glm);

// Inverting in place alternates between the matrix and its inverse.
void BM_M44Inv_Orvik(benchmark::State& state) {
    M44 m = sampleMatrix();
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        // The result is the next pass's input, so each inversion has to wait for the one before
        // it. This needs an invertible sample matrix.
        m.inv();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_M44Inv_Orvik);

void BM_M44Inv_Glm(benchmark::State& state) {
    glm::dmat4 m = toGlm(sampleMatrix());
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        // Assigning back to m gives the same dependency between passes as the in-place inversion
        // on the Orvik side.
        m = glm::inverse(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_M44Inv_Glm);

void BM_V3Nor_Orvik(benchmark::State& state) {
    V3 source(3, -4, 12);
    V3 r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source);
        // nor() works in place, so the source is copied afresh on each pass; otherwise later
        // passes would normalise a vector that is already of unit length. The source has length
        // 13, as 9 + 16 + 144 = 169.
        r.setV(source).nor();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_V3Nor_Orvik);

void BM_V3Nor_Glm(benchmark::State& state) {
    glm::dvec3 source(3, -4, 12);
    glm::dvec3 r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source);
        r = glm::normalize(source);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_V3Nor_Glm);

void BM_V3Mul_Orvik(benchmark::State& state) {
    M44 m = sampleMatrix();
    V3 point(1.5, -2, 0.25);
    V3 r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(point);
        point.mul(m, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_V3Mul_Orvik);

void BM_V3Mul_Glm(benchmark::State& state) {
    glm::dmat4 m = toGlm(sampleMatrix());
    glm::dvec3 point(1.5, -2, 0.25);
    glm::dvec3 r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(point);
        // The w of 1 lets the translation take effect. Converting back to dvec3 drops the
        // resulting w without dividing by it, although the bottom row adds 0.01 * 1.5 + 0.02 * 2 =
        // 0.055 to it for this point.
        r = glm::dvec3(m * glm::dvec4(point, 1.0));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_V3Mul_Glm);

// Small enough for both sides' data to stay in the first-level cache.
constexpr int kSceneSize = 128;

// Triangles and rays in the same random mix for both sides: each ray aims at a point of its
// triangle's plane near the triangle, about half of them inside it.
struct TriangleScene {
    // Ray i belongs to corners 3i to 3i + 2, so ray 2 is tested against corners 6, 7 and 8. Both
    // vectors must be filled in step.
    std::vector<Ray> rays;
    std::vector<V3> corners; // three per ray
};

TriangleScene triangleScene() {
    // The fixed seed gives each call the same scene, which lets the two benchmarks build their own
    // copies and still compare like with like.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    // A target a + u(b - a) + v(c - a) is inside when u and v are not negative and u + v is at
    // most 1. With both weights drawn from -0.15 to 0.85 that covers 0.85² - 0.7² / 2 = 0.4775 of
    // the cases.
    std::uniform_real_distribution<double> weight(-0.15, 0.85);
    // The order in which the three arguments are evaluated is unspecified, so another compiler may
    // produce a different scene, though still one shared by both sides.
    const auto point = [&] { return V3(coordinate(random), coordinate(random), coordinate(random)); };
    TriangleScene scene;
    for (int i = 0; i < kSceneSize; ++i) {
        const V3 a = point(), b = point(), c = point();
        V3 target = a;
        // subV changes its object, hence the temporary copies of b and c.
        target.addVS(V3(b).subV(a), weight(random)).addVS(V3(c).subV(a), weight(random));
        Ray ray;
        ray.origin.setV(point().scale(4));
        // This turns target itself into the vector from the origin to the aimed point, so the
        // origin has to be set first.
        ray.setDirectionV(target.subV(ray.origin));
        scene.rays.push_back(ray);
        scene.corners.insert(scene.corners.end(), {a, b, c});
    }
    return scene;
}

glm::dvec3 toGlm(const V3& v) { return glm::dvec3(v.x, v.y, v.z); }

void BM_RayTestTriangle_Orvik(benchmark::State& state) {
    const TriangleScene scene = triangleScene();
    V3 hit;
    int hits = 0;
    for (auto _ : state) {
        // Restarting the count on each pass makes the reported counter the hits of a single pass
        // over the scene, a figure to compare between the two sides.
        hits = 0;
        for (int i = 0; i < kSceneSize; ++i) {
            const V3* c = &scene.corners[3 * i];
            if (scene.rays[i].testTriangle(c[0], c[1], c[2], &hit)) {
                ++hits;
                benchmark::DoNotOptimize(hit);
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    // Counting rays rather than passes makes the reported rate one of single ray tests.
    state.SetItemsProcessed(state.iterations() * kSceneSize);
}
BENCHMARK(BM_RayTestTriangle_Orvik);

void BM_RayTestTriangle_Glm(benchmark::State& state) {
    const TriangleScene scene = triangleScene();
    // The conversion to glm types happens before the loop and stays out of the measured time.
    std::vector<glm::dvec3> origins, directions, corners;
    for (const Ray& ray : scene.rays) {
        origins.push_back(toGlm(ray.origin));
        directions.push_back(toGlm(ray.direction));
    }
    for (const V3& corner : scene.corners) {
        corners.push_back(toGlm(corner));
    }
    glm::dvec3 hit;
    glm::dvec2 barycentric;
    double distance;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kSceneSize; ++i) {
            const glm::dvec3* c = &corners[3 * i];
            if (glm::intersectRayTriangle(origins[i], directions[i], c[0], c[1], c[2], barycentric,
                                          distance)) {
                ++hits;
                // glm yields only a distance and barycentric coordinates, so the hit point is
                // computed here to match the point that testTriangle delivers.
                hit = origins[i] + directions[i] * distance;
                benchmark::DoNotOptimize(hit);
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kSceneSize);
}
BENCHMARK(BM_RayTestTriangle_Glm);

// Rays from all around towards the neighbourhood of the box from (−1, −1, −1) to (1, 1, 1).
std::vector<Ray> boxRays() {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    std::vector<Ray> rays;
    for (int i = 0; i < kSceneSize; ++i) {
        V3 origin(coordinate(random), coordinate(random), coordinate(random));
        origin.nor(5);
        V3 target(coordinate(random), coordinate(random), coordinate(random));
        // Scaling spreads the targets over the cube from -2 to 2, so some rays aim beside the box.
        // Subtracting the origin then makes target the direction passed to setV.
        target.scale(2).subV(origin);
        Ray ray;
        ray.setV(origin, target);
        rays.push_back(ray);
    }
    return rays;
}

void BM_AABoxIntersects_Orvik(benchmark::State& state) {
    const std::vector<Ray> rays = boxRays();
    AABox box;
    box.init(-1, -1, -1).extend(1, 1, 1);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : rays) {
            hits += box.intersects(ray) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kSceneSize);
}
BENCHMARK(BM_AABoxIntersects_Orvik);

// The usual slab test: the ray meets the box when the latest entry precedes the earliest exit.
bool slabIntersects(const glm::dvec3& boxMin, const glm::dvec3& boxMax, const glm::dvec3& origin,
                    const glm::dvec3& direction) {
    // A zero component gives an infinite inverse. With the origin strictly between that axis's
    // faces the distances become minus and plus infinity, and the axis sets no limit.
    const glm::dvec3 inverse = 1.0 / direction;
    const glm::dvec3 t0 = (boxMin - origin) * inverse;
    const glm::dvec3 t1 = (boxMax - origin) * inverse;
    // A negative direction component meets the max face first, so the two distances are sorted per
    // axis.
    const glm::dvec3 near = glm::min(t0, t1);
    const glm::dvec3 far = glm::max(t0, t1);
    const double entry = glm::max(glm::max(near.x, near.y), near.z);
    const double exit = glm::min(glm::min(far.x, far.y), far.z);
    // Clamping the entry to 0 rejects a box behind the origin and accepts an origin inside it.
    // From (5, 0, 0) along (-1, 0, 0) the x distances are 6 and 4, so entry is 4, exit is 6 and
    // the box is hit.
    return exit >= glm::max(entry, 0.0);
}

void BM_AABoxIntersects_Glm(benchmark::State& state) {
    std::vector<glm::dvec3> origins, directions;
    // boxRays() seeds its generator afresh, so these are the same rays as on the Orvik side.
    for (const Ray& ray : boxRays()) {
        origins.push_back(toGlm(ray.origin));
        directions.push_back(toGlm(ray.direction));
    }
    const glm::dvec3 boxMin(-1), boxMax(1);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kSceneSize; ++i) {
            hits += slabIntersects(boxMin, boxMax, origins[i], directions[i]) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kSceneSize);
}
BENCHMARK(BM_AABoxIntersects_Glm);

} // namespace

// This defines main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
