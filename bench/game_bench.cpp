// The whole game (Main, the rules, the play field and the interface) over the recording GPU: CPU
// time per frame and heap allocations per steady-state frame, while a game waits for its first
// point, while it runs with a finger moving and while a bot scores a point every other frame.

#include "AllocationCounter.h"
#include "game/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

enum class Play { Waiting, Running, Scoring };

// A game in the given state, warmed up: its first frames and, once running, 300 quick points,
// whose time bonuses leave some 150 s to play before the end.
class GameFrameBench {
public:
    explicit GameFrameBench(Play play) : _play(play) {
        _harness.runFrames(1);
        if (play != Play::Waiting) _harness.scorePoints(300);
        // The bot's three fingers must be the oldest for its points to count.
        if (play != Play::Scoring) _harness.touchBegin(FINGER, {100, 800});
        _harness.runFrames(30);
    }

    void frame() {
        if (_play == Play::Scoring) {
            _scored += _harness.scorePoint() ? 1 : 0;
            return;
        }
        _x = _x > 400 ? 100 : _x + 1;
        _harness.touchMove(FINGER, {_x, 800});
        _harness.runFrames(1);
    }
    int64_t scored() const { return _scored; }
    // Frames that one call of frame() runs.
    int64_t framesPerCall() const { return _play == Play::Scoring ? 2 : 1; }

private:
    static constexpr int32_t FINGER = 7;
    GameHarness _harness;
    Play _play;
    double _x = 100;
    int64_t _scored = 0;
};

void BM_GameFrame(benchmark::State& state) {
    GameFrameBench bench(static_cast<Play>(state.range(0)));
    const int64_t before = AllocationCounter::count();
    for (auto _ : state) bench.frame();
    const auto frames = static_cast<double>(state.iterations() * bench.framesPerCall());
    state.counters["allocs/frame"] = static_cast<double>(AllocationCounter::count() - before) / frames;
    state.counters["frames"] = frames;
    state.counters["points"] = static_cast<double>(bench.scored());
}
// A fixed count of frames, so that the running game never reaches its end (some 4500 frames away).
BENCHMARK(BM_GameFrame)->ArgName("waiting0_running1_scoring2")->Arg(0)->Arg(1)->Arg(2)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
