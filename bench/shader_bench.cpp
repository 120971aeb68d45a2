// The shader writer: assembling a stage (the 19-instruction hand-made bilinear filter), and the
// per-draw bind of a compiled program over the recording GPU: CPU time and heap allocations per
// bind.

#include "orvik/CTX.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderParameters.h"
#include "orvik/shader/ShaderRegisterReference.h"
#include "platform/headless/RecordingGpu.h"

#include "AllocationCounter.h"
#include "engine/TestHost.h"

#include <benchmark/benchmark.h>

namespace {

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
    BindBench() {
        CTX::resetForTests();
        CTX::init(_host.platform());
        _host.provideGpu();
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
    TestHost _host{TestHost::optionsOfSize(540, 960), platform::RecordingGpu::withoutCallText};
    TintProgram _program;
    M44 _transform;
    double _x = 0;
};

void BM_BindCompiledProgram(benchmark::State& state) {
    BindBench bench;
    for (int i = 0; i < 100; ++i) bench.draw(); // warm up
    const int64_t before = AllocationCounter::count();
    for (auto _ : state) bench.draw();
    state.counters["allocs/bind"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_BindCompiledProgram);

} // namespace

BENCHMARK_MAIN();
