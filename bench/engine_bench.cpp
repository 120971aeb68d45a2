// The engine context's frame over the recording GPU: CPU time per frame and heap allocations per
// steady-state frame.

#include "orvik/CTX.h"
#include "platform/headless/RecordingGpu.h"

#include "AllocationCounter.h"
#include "engine/TestHost.h"

#include <benchmark/benchmark.h>

namespace {

// The parts of a host, a touch circling on the stage and render callbacks that change the blend
// state twice and unbind everything, as the game's drawing does.
class FrameBench {
public:
    explicit FrameBench(bool showStatistics) {
        CTX::resetForTests();
        CTX::init(_host.platform());
        _host.provideGpu();
        CTX& ctx = CTX::ctx();
        ctx.setShowStatCounter(showStatistics);
        for (int i = 0; i < 3; ++i) {
            ctx.addRenderCallback([&ctx] {
                ctx.setBlendMode(platform::BlendFactor::SourceAlpha, platform::BlendFactor::One);
                ctx.setBlendMode(platform::BlendFactor::One, platform::BlendFactor::Zero);
                ctx.clearAllBinds();
            });
        }
        _host.stage().deliverTouchBegin({1, 100, 100});
    }
    ~FrameBench() { CTX::resetForTests(); }

    void frame() {
        _x = _x > 400 ? 100 : _x + 1;
        _host.stage().deliverTouchMove({1, _x, 200});
        _host.tick(33);
    }

private:
    TestHost _host{TestHost::optionsOfSize(540, 960), platform::RecordingGpu::withoutCallText};
    double _x = 100;
};

void measureEngineFrames(benchmark::State& state, bool showStatistics) {
    FrameBench bench(showStatistics);
    for (int i = 0; i < 100; ++i) bench.frame(); // warm up
    const int64_t before = AllocationCounter::count();
    for (auto _ : state) bench.frame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}

void BM_EngineFrame(benchmark::State& state) { measureEngineFrames(state, false); }
BENCHMARK(BM_EngineFrame);

// The same frame with the frame statistics shown (showStatCounter): their text is rebuilt every
// frame.
void BM_EngineFrameShowingStatistics(benchmark::State& state) { measureEngineFrames(state, true); }
BENCHMARK(BM_EngineFrameShowingStatistics);

} // namespace

BENCHMARK_MAIN();
