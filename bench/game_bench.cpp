// The whole application's frame (the host's tick: the engine context's frame, Main, the game, its
// play field and interface) in each state of the game. Over the recording GPU with its call text
// off: CPU time and heap allocations per steady-state frame. Over the GL backend (a hidden window
// on SDL's offscreen driver, llvmpipe): heap allocations per frame; the time there is mostly the
// rasteriser's.

#include "platform/headless/RecordingDebugOutput.h"
#include "platform/sdl/SdlGlWindow.h"

#include "AllocationCounter.h"
#include "GameDriver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A state ends (a running game runs out of time): the application starts again and plays back
// into it, outside the measured time.
void measureFrames(benchmark::State& state, GameState gameState, const GameDriver::GpuMaker& gpu) {
    auto driver = std::make_unique<GameDriver>(gameState, gpu);
    int64_t allocations = 0;
    int64_t restarts = 0;
    for (auto _ : state) {
        if (!driver->inState()) {
            state.PauseTiming();
            driver.reset();
            driver = std::make_unique<GameDriver>(gameState, gpu);
            ++restarts;
            state.ResumeTiming();
        }
        const int64_t before = AllocationCounter::count();
        AllocationCounter::setTracing(true);
        driver->frame();
        AllocationCounter::setTracing(false);
        allocations += AllocationCounter::count() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["restarts"] = static_cast<double>(restarts);
}

platform::SdlGlWindow& glWindow() {
    static platform::RecordingDebugOutput debugOutput;
    static platform::SdlGlWindow window(540, 960, debugOutput);
    return window;
}

// Frames over GL are slow and the figure is a count: a fixed number of them.
constexpr int64_t GL_FRAMES = 300;

void registerAll() {
    for (GameState gameState : GAME_STATES) {
        const std::string name(nameOf(gameState));
        benchmark::RegisterBenchmark(("BM_GameFrame/" + name).c_str(), [gameState](benchmark::State& state) {
            measureFrames(state, gameState, GameDriver::recording());
        });
        benchmark::RegisterBenchmark(("BM_GameFrameGl/" + name).c_str(), [gameState](
                                                                             benchmark::State& state) {
            measureFrames(state, gameState, GameDriver::gl(glWindow().surface()));
        })->Iterations(GL_FRAMES);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
