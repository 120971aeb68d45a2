/*
 * Drives the real application through a headless host until it sits in one chosen game state, then
 * keeps it there one frame at a time. The constructor clears static leftovers, builds host and
 * Main, plays to the state with touch events and warms up; frame() and inState() then serve the
 * measuring loop. All play goes through holdLiveCircles, which scores by placing fingers where the
 * game reports its live circles. _fingersDown and _framesSincePoint carry the finger state and the
 * scoring rhythm from one step to the next. A step that misses its goal throws with the state's
 * name, so a measurement cannot start in the wrong state.
 */
#include "GameDriver.h"

#include "game/Game.h"
#include "game/screens/GameScreens.h"
#include "orvik/CTX.h"
#include "orvik/gui/QuadElement.h"
#include "platform/gles/GlesGpu.h"
#include "platform/headless/RecordingGpu.h"

#include <stdexcept>
#include <string>

namespace {

// Finger k goes to live circle k, so there must be at least Game::LIVE_COUNT ids here, and none
// may equal PRESSING_FINGER.
constexpr std::array<int32_t, 3> FINGERS = {1, 2, 3};
// A finger that presses a button or restarts, alone on the screen.
constexpr int32_t PRESSING_FINGER = 9;
// The bar's third button pauses; the rate panel's second says "later".
constexpr int32_t PAUSE_BUTTON = 2;
// Frames the state runs before its steady state is measured.
constexpr int64_t WARM_UP_FRAMES = 90;
// Running stops before the last ten seconds, which stop before the end.
constexpr double RUNNING_UNTIL = 10500;
constexpr double LAST_SECONDS_UNTIL = 500;

// The message joins state and reason, for example "paused: the pause button did not pause".
void expect(bool reached, GameState state, const char* what) {
    if (!reached) throw std::runtime_error(std::string(nameOf(state)) + ": " + what);
}

} // namespace

std::string_view nameOf(GameState state) {
    switch (state) {
    case GameState::Waiting: return "waiting";
    case GameState::Running: return "running";
    case GameState::LastTenSeconds: return "last_ten_seconds";
    case GameState::Paused: return "paused";
    case GameState::GameOver: return "game_over";
    case GameState::RatePanel: return "rate_panel";
    }
    // Reached only by a value outside the enum; the switch has no default.
    return "?";
}

GameDriver::GpuMaker GameDriver::recording() {
    return [](platform::Platform&) { return platform::RecordingGpu::withoutCallText(); };
}

GameDriver::GpuMaker GameDriver::gl(platform::GlSurface& surface) {
    // The surface is captured by reference, also by the swap callback inside the GPU, so it must
    // outlive both the maker and the GPU.
    return [&surface](platform::Platform& platform) {
        return std::make_unique<platform::GlesGpu>([&surface] { surface.swapBuffers(); },
                                                   &platform.debugOverlay);
    };
}

GameDriver::GameDriver(GameState state, GpuMaker gpu, int32_t width, int32_t height)
    : _state(state), _width(width), _height(height) {
    // Statics are cleared before the host and Main are built, so that this run does not start on
    // what an earlier one left.
    resetStatics();
    platform::HostOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.frames = 0;
    // The platform belongs to the host, so the factory reads it through _host when called. That
    // works only once the assignment to _host is done, not while the host is still being
    // constructed.
    _host = std::make_unique<platform::HeadlessHost>(options, platform::InputScript{}, _debugOutput,
                                                     [this, gpu] { return gpu(_host->platform()); });
    _main = std::make_unique<Main>(_host->platform());
    runFrames(1);
    switch (state) {
    case GameState::Waiting: break;
    case GameState::Running: playUntil([this] { return game().time() < 19000; }); break;
    // After the second bonus: the next one comes too late to lift the time above ten seconds.
    case GameState::LastTenSeconds:
        // Both conditions are needed: the time alone could fall below 10000 before the second
        // bonus, which would then lift it again.
        playUntil([this] { return game().score() >= 20 && game().time() < 10000; });
        break;
    case GameState::Paused:
        playUntil([this] { return game().time() < 18000; });
        // The held fingers go first, so that the pressing finger is the only one on the screen.
        liftFingers();
        press(game().screens().bar().button(PAUSE_BUTTON));
        expect(game().isPaused(), state, "the pause button did not pause");
        break;
    case GameState::GameOver:
        playPointsAndWaitForGameOver(12);
        waitForRestart();
        // Field point (0, 0) is the middle of the screen: (270, 480) at the default size.
        touchAt(stagePointOf(0, 0));
        runFrames(1);
        liftFingers();
        // Time on the clock with a score of zero shows that the touch started a new game.
        expect(game().time() > 0 && game().score() == 0, state, "no second game");
        playPointsAndWaitForGameOver(15);
        expect(!game().isRatePanelVisible(), state, "the rate panel after two short games");
        break;
    case GameState::RatePanel:
        playPointsAndWaitForGameOver(25);
        expect(game().isRatePanelVisible(), state, "no rate panel");
        break;
    }
    if (state == GameState::GameOver || state == GameState::RatePanel) waitForRestart();
    // Uses frame() and not runFrames(), so the playing states go on scoring during the warm-up and
    // enter the measurement in mid-rhythm.
    for (int64_t i = 0; i < WARM_UP_FRAMES; ++i) frame();
    expect(inState(), state, "left the state while warming up");
}

GameDriver::~GameDriver() {
    // Teardown runs against the order of construction: Main was built on the host's platform and
    // has to go before it.
    _main.reset();
    // The interface's shared shaders go while their GPU context still exists.
    QuadElement::resetSharedShadersForTests();
    _host.reset();
    resetStatics();
}

// What one run of the application leaves behind for the next.
void GameDriver::resetStatics() {
    CTX::resetForTests();
    Main::resetForTests();
}

Game& GameDriver::game() const { return *_main->game(); }

void GameDriver::runFrames(int64_t count) { _host->runFrames(count); }

// Runs exactly one frame on either path, because holdLiveCircles runs its own. With the counter at
// 29, the next call makes it 30, moves the fingers and sets it back to 0.
void GameDriver::frame() {
    const bool playing = _state == GameState::Running || _state == GameState::LastTenSeconds;
    if (playing && ++_framesSincePoint >= FRAMES_PER_POINT) {
        holdLiveCircles(false);
        return;
    }
    runFrames(1);
}

// The time limits leave a margin: Running ends at 10500 rather than 10000, and LastTenSeconds at
// 500 rather than 0.
bool GameDriver::inState() const {
    const Game& g = game();
    switch (_state) {
    case GameState::Waiting: return g.score() == 0 && g.time() > 0;
    case GameState::Running: return g.time() >= RUNNING_UNTIL;
    case GameState::LastTenSeconds: return g.time() < 10000 && g.time() >= LAST_SECONDS_UNTIL;
    case GameState::Paused: return g.isPaused();
    case GameState::GameOver: return g.time() == 0 && !g.isRatePanelVisible();
    case GameState::RatePanel: return g.time() == 0 && g.isRatePanelVisible();
    }
    return false;
}

// With begin the fingers are put down as new touches, otherwise the ones already down are moved.
// The score is read before the frame and must be higher after it, unless the clock ran out in that
// frame.
void GameDriver::holdLiveCircles(bool begin) {
    platform::Stage& stage = _host->core().stage();
    for (int32_t k = 0; k < Game::LIVE_COUNT; ++k) {
        const PushPoint& circle = game().pushpoints()[Game::FIRST_LIVE + k];
        const auto [x, y] = stagePointOf(circle.x, circle.y);
        if (begin) {
            stage.deliverTouchBegin({FINGERS[k], x, y});
        } else {
            stage.deliverTouchMove({FINGERS[k], x, y});
        }
    }
    _fingersDown = true;
    _framesSincePoint = 0;
    const int32_t before = game().score();
    runFrames(1);
    expect(game().score() > before || game().time() == 0, _state, "holding the live circles scored nothing");
}

// Does nothing when no finger is down, so it can be called at any point; otherwise it runs one
// frame for the game to see the touches end.
void GameDriver::liftFingers() {
    if (!_fingersDown) return;
    for (int32_t id : FINGERS) _host->core().stage().deliverTouchEnd({id, 0, 0});
    _fingersDown = false;
    runFrames(1);
}

// Scores once before the first test of the condition, so at least one point is played even if the
// condition already holds.
void GameDriver::playUntil(const std::function<bool()>& reached) {
    holdLiveCircles(!_fingersDown);
    while (!reached()) {
        if (++_framesSincePoint >= FRAMES_PER_POINT) {
            holdLiveCircles(false);
        } else {
            runFrames(1);
        }
    }
}

// Fingers held between points may by chance stand on the next live circles too: then a point
// comes early, and the game ends with at least `points`.
void GameDriver::playPointsAndWaitForGameOver(int32_t points) {
    // Each round is 29 plain frames and one scoring frame, which makes the same 30 frames per
    // point as in frame().
    holdLiveCircles(!_fingersDown);
    while (game().score() < points) {
        runFrames(FRAMES_PER_POINT - 1);
        holdLiveCircles(false);
    }
    // Lifted fingers score nothing more, so the clock can run down to zero.
    liftFingers();
    while (game().time() > 0) runFrames(1);
}

void GameDriver::waitForRestart() {
    while (game().restartTimeout() > 0) runFrames(1);
}

// The touch end is delivered after the frame, so the caller has to run another frame for the game
// to handle it.
void GameDriver::touchAt(const std::array<double, 2>& stagePoint) {
    platform::Stage& stage = _host->core().stage();
    stage.deliverTouchBegin({PRESSING_FINGER, stagePoint[0], stagePoint[1]});
    runFrames(1);
    stage.deliverTouchEnd({PRESSING_FINGER, stagePoint[0], stagePoint[1]});
}

// The touch lands on the middle of the button, as placed on the screen.
void GameDriver::press(const QuadElement& button) {
    touchAt(stagePointOf(button.gx() + button.scaledWidth() / 2, button.gy() + button.scaledHeight() / 2));
    runFrames(1);
}

// Field coordinates start in the middle with y upwards, stage coordinates in the top left corner
// with y downwards. At 540 by 960, field (100, 200) becomes stage (370, 280).
std::array<double, 2> GameDriver::stagePointOf(double fieldX, double fieldY) const {
    return {fieldX + _width / 2.0, _height / 2.0 - fieldY};
}
