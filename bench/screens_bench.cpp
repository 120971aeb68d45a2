// The game's screens over the recording GPU: the status text set and drawn, and the whole
// interface tree drawn, frame after frame, through a game that counts down and ends. CPU time
// and heap allocations per frame.

#include "game/Text.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenGame.h"
#include "game/screens/ScreenImages.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "platform/headless/RecordingGpu.h"

#include "AllocationCounter.h"
#include "engine/TestHost.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

// A game of 30 points that runs 20 s, then shows the game-over screen for 5 s, and again.
class BenchGame : public ScreenGame {
public:
    void advance(double dt) { _clock = _clock + dt >= 25000 ? 0 : _clock + dt; }

    double remainingTime() const override { return _clock < 20000 ? 20000 - _clock : 0; }
    int32_t score() const override { return 30; }
    double timeBonus() const override { return 5000; }
    bool isModeLocked() const override { return false; }
    bool isPaused() const override { return false; }
    bool isInBackground() const override { return false; }
    bool isSoundOn() const override { return true; }
    double restartTimeout() const override { return _clock < 20000 ? 0 : 25000 - _clock; }
    double flashFactor() const override { return 0.2; }
    int32_t lastHighScorePlace() const override { return 1; }
    std::size_t highScoreCount() const override { return TABLE.size(); }
    HighScore highScore(std::size_t place) const override { return TABLE.at(place); }
    std::string_view globalScores() const override { return _global; }
    bool isMediaPanelVisible() const override { return false; }
    bool isRatePanelVisible() const override { return false; }
    std::string_view boardPanelText() const override { return {}; }
    std::string_view unlockNotice() const override { return {}; }

    void togglePause() override {}
    void toggleMedia() override {}
    void toggleSound() override {}
    void showLeaderboard() override {}
    void showAchievements() override {}
    void closeBoardPanel() override {}
    void followTwitter() override {}
    void followGPlus() override {}
    void onSFXLinkClick() override {}
    void onRateYes() override {}
    void onRateLater() override {}
    void onRateNo() override {}
    void nextDifficulty() override {}
    void prevDifficulty() override {}

private:
    static constexpr std::array<HighScore, 3> TABLE = {
        {{1766000000000, 80}, {1766100000000, 30}, {1766200000000, 12}}};
    double _clock = 0;
    std::string _global =
        "Today's Global\nHighscores\n1 Blink 242\n2 Flux 212\n3 Dazzle 175\n4 Halo 113\n5 Ember 68";
};

class ScreensBench {
public:
    static constexpr int32_t WIDTH = 720;
    static constexpr int32_t HEIGHT = 1280;
    static constexpr double FRAME = 33;

    ScreensBench() {
        CTX::resetForTests();
        CTX::init(_host.platform());
        _host.provideGpu();
        _images = std::make_unique<ScreenImages>();
        _screens = std::make_unique<GameScreens>(_game, _images->icons(), _images->font(), _t, "Easy");
        _camera.update();
    }
    ~ScreensBench() {
        _screens.reset();
        _images.reset();
        CTX::resetForTests();
    }

    // One frame of the interface, in the game's order.
    void frame() {
        _game.advance(FRAME);
        if (_game.remainingTime() > 0) {
            _screens->showRunningText();
        } else {
            _screens->showGameOverText();
        }
        _screens->drawStatusText(_camera);
        _screens->drawInterfaceTree(_camera);
    }

private:
    TestHost _host{TestHost::optionsOfSize(WIDTH, HEIGHT), platform::RecordingGpu::withoutCallText};
    Text _t{"en"};
    BenchGame _game;
    OrthographicCamera _camera{WIDTH, HEIGHT};
    std::unique_ptr<ScreenImages> _images;
    std::unique_ptr<GameScreens> _screens;
};

void BM_ScreensFrame(benchmark::State& state) {
    ScreensBench bench;
    // Warm up through a whole game and its game-over screen, so that the longest texts were shown.
    for (int i = 0; i < 800; ++i) bench.frame();
    const int64_t before = AllocationCounter::count();
    for (auto _ : state) bench.frame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ScreensFrame);

} // namespace

BENCHMARK_MAIN();
