// The engine context's frame over the recording GPU: CPU time per frame and heap allocations per
// steady-state frame (counted by replacing the global allocation functions of this program).

#include "orvik/CTX.h"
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

// The parts of a host, a touch circling on the stage and render callbacks that change the blend
// state twice and unbind everything, as the game's drawing does.
class FrameBench {
public:
    explicit FrameBench(bool showStatistics)
        : _core(platform::HostOptions{}, platform::HostCore::Services{_output, _clock, _store, _sound, _links},
                platform::HostCore::Device{"en", "Bench", 1}, [] {
                    auto gpu = std::make_unique<platform::RecordingGpu>();
                    gpu->setKeepCalls(false);
                    return gpu;
                }) {
        CTX::resetForTests();
        CTX::init(_core.platform());
        _core.betweenEvents();
        CTX& ctx = CTX::ctx();
        ctx.setShowStatCounter(showStatistics);
        for (int i = 0; i < 3; ++i) {
            ctx.addRenderCallback([&ctx] {
                ctx.setBlendMode(platform::BlendFactor::SourceAlpha, platform::BlendFactor::One);
                ctx.setBlendMode(platform::BlendFactor::One, platform::BlendFactor::Zero);
                ctx.clearAllBinds();
            });
        }
        _core.stage().deliverTouchBegin({1, 100, 100});
    }
    ~FrameBench() { CTX::resetForTests(); }

    void frame() {
        _x = _x > 400 ? 100 : _x + 1;
        _core.stage().deliverTouchMove({1, _x, 200});
        _clock.advance(33);
        _core.stage().deliverFrame();
    }

private:
    platform::RecordingDebugOutput _output;
    platform::ManualClock _clock;
    platform::JsonFileStore _store{"", _output};
    platform::RecordingSound _sound;
    platform::RecordingLinks _links{_output};
    platform::HostCore _core;
    double _x = 100;
};

void BM_EngineFrame(benchmark::State& state) {
    FrameBench bench(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) bench.frame(); // warm up
    const int64_t before = allocations;
    for (auto _ : state) bench.frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_EngineFrame)->ArgName("statistics")->Arg(0)->Arg(1);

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
