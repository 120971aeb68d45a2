// GL calls per frame of the whole application in the running state, over the GL backend on
// llvmpipe, counted by our own layer over the GL entry points (GlCallCounter): the total, the
// draws, and the redundant state calls among them, by function; each function's calls per frame
// as a counter of its own name.

#include "platform/headless/RecordingDebugOutput.h"
#include "platform/sdl/SdlGlWindow.h"

#include "GameDriver.h"
#include "GlCallCounter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GlCallsPerFrame(benchmark::State& state) {
    platform::RecordingDebugOutput debugOutput;
    platform::SdlGlWindow window(540, 960, debugOutput);
    GameDriver driver(GameState::Running, GameDriver::gl(window.surface()));
    GlCallCounter::reset();
    for (auto _ : state) {
        if (!driver.inState()) {
            state.SkipWithError("the running state ended before the frames were counted");
            break;
        }
        driver.frame();
    }
    const GlCallCounter::Counts& counts = GlCallCounter::counts();
    const auto perFrame = [](int64_t n) {
        return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
    };
    state.counters["calls/frame"] = perFrame(counts.total());
    state.counters["draws/frame"] = perFrame(counts.draws());
    state.counters["redundant/frame"] = perFrame(counts.totalRedundant());
    state.SetLabel(counts.redundantByFunction());
    for (std::size_t i = 0; i < GlCallCounter::FUNCTIONS; ++i) {
        if (counts.calls[i] > 0) {
            state.counters[GlCallCounter::nameOf(static_cast<GlCallCounter::Function>(i))] =
                perFrame(counts.calls[i]);
        }
    }
}

// The running state lasts about 300 frames after its warm-up.
BENCHMARK(BM_GlCallsPerFrame)->Iterations(250);

} // namespace

BENCHMARK_MAIN();
