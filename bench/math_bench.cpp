// Math types against glm in double precision, pair by pair: BM_<Operation>_Orvik beside
// BM_<Operation>_Glm doing the same work on the same data.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "orvik/math/M44.h"
#include "orvik/math/V3.h"

namespace {

// A general invertible transform: rotation, scale, translation and a projective bottom row.
M44 sampleMatrix() {
    M44 m;
    m.setToRotation(V3(0, 0.6, 0.8), 35).scale(1.5, 0.75, 2).setTranslation(3, -2, 5);
    m.M30 = 0.01;
    m.M31 = -0.02;
    return m;
}

glm::dmat4 toGlm(const M44& m) {
    // glm is column-major: m[column][row].
    return glm::dmat4(m.M00, m.M10, m.M20, m.M30, m.M01, m.M11, m.M21, m.M31, m.M02, m.M12, m.M22,
                      m.M32, m.M03, m.M13, m.M23, m.M33);
}

void BM_M44Mul_Orvik(benchmark::State& state) {
    M44 a = sampleMatrix();
    M44 b = sampleMatrix().tra();
    M44 r;
    for (auto _ : state) {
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
        m.inv();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_M44Inv_Orvik);

void BM_M44Inv_Glm(benchmark::State& state) {
    glm::dmat4 m = toGlm(sampleMatrix());
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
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
        r = glm::dvec3(m * glm::dvec4(point, 1.0));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_V3Mul_Glm);

} // namespace

BENCHMARK_MAIN();
