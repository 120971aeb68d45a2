// The shader writer: assembling a stage (the 19-instruction hand-made bilinear filter), and the
// per-draw bind of a compiled program over the recording GPU: CPU time and heap allocations per
// bind (counted by replacing the global allocation functions of this program).

#include "orvik/CTX.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderParameters.h"
#include "orvik/shader/ShaderRegisterReference.h"
#include "platform/HostCore.h"
#include "platform/JsonFileStore.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/headless/RecordingLinks.h"
#include "platform/headless/RecordingSound.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {

int64_t allocations = 0;

void BM_AssembleBilinearSample(benchmark::State& state) {
    const ShaderRegisterReference uv = ShaderRegisterReference::varying(0);
    for (auto _ : state) {
        auto param = ShaderParameters::create();
        ShaderAssembler code(true, param.get());
        code.bilinearSample(0, 256, 256, 0, 1, 2, 3, 4, 5, uv, false).mov().out().tmp(0);
        benchmark::DoNotOptimize(code.flush().data());
    }
}

BENCHMARK(BM_AssembleBilinearSample);

// About the size of the game's programs: a matrix and a colour in the vertex stage, a tint in
// the fragment stage.
class TintProgram : public CTXShaderProgram {
public:
    ShaderRegisterReference tint{ShaderAssembler::REG_CONSTANT};
    ShaderRegisterReference colour{ShaderAssembler::REG_CONSTANT};
    ShaderRegisterReference matrix{ShaderAssembler::REG_CONSTANT};

protected:
    void compileFragmentProgram() override {
        tint = float4(1, 1, 1, 1);
        mul().out().ref(ShaderRegisterReference::varying(0)).ref(tint);
    }
    void compileVertexProgram() override {
        matrix = float16();
        colour = float4(1, 1, 1, 1);
        m44().out().ref(ShaderRegisterReference::attribute(0)).ref(matrix);
        mov().ref(ShaderRegisterReference::varying(0)).ref(colour);
    }
};

class BindBench {
public:
    BindBench()
        : _core(platform::HostOptions{}, platform::HostCore::Services{_output, _clock, _store, _sound, _links},
                platform::HostCore::Device{"en", "Bench", 1}, [] {
                    auto gpu = std::make_unique<platform::RecordingGpu>();
                    gpu->setKeepCalls(false);
                    return gpu;
                }) {
        CTX::resetForTests();
        CTX::init(_core.platform());
        _core.betweenEvents();
        _program.bind(); // the constants exist from the first compile on
    }
    ~BindBench() { CTX::resetForTests(); }

    // One draw's worth of shader work: new constant values, then the bind.
    void draw() {
        _x += 1;
        _transform.setTranslation(_x, 0, 0);
        _program.matrix.setMatrix(_transform);
        _program.tint.setValue4(_x, 1, 1, 1);
        _program.bind();
    }

private:
    platform::RecordingDebugOutput _output;
    platform::ManualClock _clock;
    platform::JsonFileStore _store{"", _output};
    platform::RecordingSound _sound;
    platform::RecordingLinks _links{_output};
    platform::HostCore _core;
    TintProgram _program;
    M44 _transform;
    double _x = 0;
};

void BM_BindCompiledProgram(benchmark::State& state) {
    BindBench bench;
    for (int i = 0; i < 100; ++i) bench.draw(); // warm up
    const int64_t before = allocations;
    for (auto _ : state) bench.draw();
    state.counters["allocs/bind"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_BindCompiledProgram);

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// g++ cannot see that this pair replaces the global functions together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
