#pragma once

// The whole application (Main with its Game) on the headless host, played into one of the game's
// states and kept there frame after frame. Fingers reach the game only as touch events of the
// stage, the way a device delivers them; the driver reads where the live circles and the buttons
// are and puts its fingers there. The GPU contexts come from the given factory: the recording GPU
// with its call text off, or the GL backend.

#include "game/Main.h"
#include "platform/gpu/GlSurface.h"
#include "platform/gpu/GpuFactory.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingDebugOutput.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class Game;
class QuadElement;

enum class GameState {
    // A new game before its first point.
    Waiting,
    // Three fingers held, and moved onto the live circles about once a second: a point a second
    // while ten seconds or more are left.
    Running,
    // The same play with less than ten seconds left: the countdown bar pulses.
    LastTenSeconds,
    // A running game paused with the pause button, the fingers lifted.
    Paused,
    // Game over after the restart wait, the local high scores of two games on screen.
    GameOver,
    // Game over after a game of more than 20 points: the panel asks for a rating.
    RatePanel,
};

constexpr std::array<GameState, 6> GAME_STATES = {GameState::Waiting,        GameState::Running,
                                                  GameState::LastTenSeconds, GameState::Paused,
                                                  GameState::GameOver,       GameState::RatePanel};

std::string_view nameOf(GameState state);

class GameDriver {
public:
    // Makes the GL backend's context for a host (it needs the host's debug overlay).
    using GpuMaker = std::function<std::unique_ptr<platform::Gpu>(platform::Platform&)>;

    static constexpr int32_t FRAMES_PER_POINT = 30;

    // Starts the application and plays it into `state`, warmed up: the next frame() is the
    // first of the steady state.
    GameDriver(GameState state, GpuMaker gpu, int32_t width = 540, int32_t height = 960);
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;
    ~GameDriver();

    // One frame in the state, playing on as the state wants.
    void frame();
    // Whether the next frame is still one of the state (a running game runs out of time).
    bool inState() const;

    Game& game() const;
    platform::HeadlessHost& host() { return *_host; }
    const platform::RecordingDebugOutput& debugOutput() const { return _debugOutput; }

    // The recording GPU with its call text off.
    static GpuMaker recording();
    // The GL backend on the surface's context, presenting to it.
    static GpuMaker gl(platform::GlSurface& surface);

private:
    static void resetStatics();
    void runFrames(int64_t count);
    // The fingers onto the live circles, one frame; the point is scored in it.
    void holdLiveCircles(bool begin);
    void liftFingers();
    // Plays at a point a second until `reached` holds.
    void playUntil(const std::function<bool()>& reached);
    void playPointsAndWaitForGameOver(int32_t points);
    void waitForRestart();
    void touchAt(const std::array<double, 2>& stagePoint);
    void press(const QuadElement& button);
    std::array<double, 2> stagePointOf(double fieldX, double fieldY) const;

    GameState _state;
    int32_t _width;
    int32_t _height;
    platform::RecordingDebugOutput _debugOutput;
    std::unique_ptr<platform::HeadlessHost> _host;
    std::unique_ptr<Main> _main;
    bool _fingersDown = false;
    int64_t _framesSincePoint = 0;
};
