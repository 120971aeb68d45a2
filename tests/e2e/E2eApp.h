#pragma once

// The whole application on the real SDL host (SDL's offscreen video driver, set by the test
// presets), driven the way a device drives it: fingers, keys and window events are pushed into
// SDL's event queue and reach the game through the host. The store is the real one in a
// temporary folder; links are recorded instead of opened; game services are the simulated
// ones. Frames follow each other at once with a fixed clock step (--tick), so whole games take
// little time. The fingers of the autopilot go the same way, as SDL finger events.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/screens/GameScreens.h"
#include "orvik/CTX.h"
#include "platform/Bitmap.h"
#include "platform/gles/GlesGpu.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/headless/RecordingLinks.h"
#include "platform/host/JsonFileStore.h"
#include "platform/sdl/SdlHost.h"

class E2eApp {
public:
    static constexpr int32_t TICK = 33;
    // The touch screen the test's fingers come from.
    static constexpr SDL_TouchID SCREEN = 7;
    static constexpr SDL_FingerID SPARE_FINGER = 99;

    static platform::HostOptions optionsFor(const std::filesystem::path& data) {
        platform::HostOptions options;
        options.dataFolder = data;
        options.tickMilliseconds = TICK;
        options.seed = 5;
        // The tests end games with the T key.
        options.developerKeys = true;
        return options;
    }

    // With `gl`, the frames are drawn by OpenGL ES into the window and the last frame of every
    // frames() call is kept as a bitmap.
    explicit E2eApp(const platform::HostOptions& options, bool gl = false) {
        CTX::resetForTests();
        Main::resetForTests();
        _host = std::make_unique<platform::SdlHost>(
            options, _output,
            [this, gl](platform::GlSurface* surface, const platform::DebugOverlay& overlay) {
                return makeGpu(gl, surface, overlay);
            });
        platform::Platform& p = _host->platform();
        _platform = std::make_unique<platform::Platform>(
            platform::Platform{p.stage, p.gpuLayer, p.debugOverlay, p.debugOutput, p.store, p.sound, _links,
                               p.device, p.ads, p.playGames, p.gameCenter});
        p.stage.enterFrame.add([this] {
            if (--_framesLeft == 0) _host->stop();
        });
        _main = std::make_unique<Main>(*_platform);
        _autopilot = std::make_unique<Autopilot>(fingerSink());
    }
    E2eApp(const E2eApp&) = delete;
    E2eApp& operator=(const E2eApp&) = delete;
    ~E2eApp() {
        _main.reset();
        _host.reset();
        CTX::resetForTests();
        Main::resetForTests();
    }

    platform::SdlHost& host() { return *_host; }
    platform::Stage& stage() { return _host->platform().stage; }
    Game& game() { return *_main->game(); }
    Autopilot& autopilot() { return *_autopilot; }
    const platform::RecordingLinks& links() const { return _links; }
    const platform::RecordingDebugOutput& output() const { return _output; }
    const std::string& statusText() { return game().screens().status().text(); }
    // The last frame drawn by GL.
    const platform::Bitmap& lastFrame() const { return *_lastFrame; }

    // Runs the host until `count` more frames have run; what was pushed arrives before the first.
    void frames(int64_t count = 1) {
        _framesLeft = count;
        if (count > 0) _host->run();
    }

    // SDL finger events of the touch screen, in stage pixels.
    void pushFinger(Uint32 type, SDL_FingerID finger, double x, double y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = SCREEN;
        event.tfinger.fingerId = finger;
        event.tfinger.x = static_cast<float>(x / stage().stageWidth());
        event.tfinger.y = static_cast<float>(y / stage().stageHeight());
        event.tfinger.windowID = _host->windowId();
        SDL_PushEvent(&event);
    }
    void pushKey(SDL_Keycode symbol) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = symbol;
            event.key.windowID = _host->windowId();
            SDL_PushEvent(&event);
        }
    }
    void pushWindow(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = _host->windowId();
        SDL_PushEvent(&event);
    }

    // A finger touches a point and lifts: two frames.
    void tap(double x, double y) {
        pushFinger(SDL_FINGERDOWN, SPARE_FINGER, x, y);
        frames(1);
        pushFinger(SDL_FINGERUP, SPARE_FINGER, x, y);
        frames(1);
    }
    // Touches the middle of an interface node as the last frame drew it.
    void press(const QuadElement& node) {
        tap(node.gx() + node.scaledWidth() / 2 + CTX::ctx().width() / 2.0,
            CTX::ctx().height() / 2.0 - (node.gy() + node.scaledHeight() / 2));
    }
    enum BarButton : int32_t { CREDITS, SOUND, PAUSE, LEADERBOARD, ACHIEVEMENTS };
    void press(BarButton button) { press(game().screens().bar().button(button)); }

    // The autopilot's fingers land on the live circles, one frame, they lift, one more frame.
    bool scorePoint() {
        const int32_t before = game().score();
        _autopilot->landOnLiveCircles(game());
        frames(1);
        const bool scored = game().score() == before + 1;
        _autopilot->lift();
        frames(1);
        return scored;
    }
    int32_t scorePoints(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            if (!scorePoint()) return i;
        }
        return count;
    }
    // The T key leaves five seconds; the frames run until the countdown is out.
    bool endGame(int64_t limit = 1000) {
        pushKey(SDLK_t);
        for (int64_t i = 0; i < limit && game().time() > 0; ++i) frames(1);
        return game().time() == 0;
    }
    // Frames until the restart wait is over.
    void waitOutRestart() {
        while (game().restartTimeout() > 0) frames(1);
    }

    static platform::StoreValue storedData(const std::filesystem::path& folder) {
        std::ifstream file(folder / "data.json");
        if (!file) return nullptr;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return platform::JsonFileStore::decode(text);
    }

    // Touches of the autopilot as SDL finger events, fingers 1 to 3 of the touch screen.
    Autopilot::TouchSink fingerSink() {
        return [this](Autopilot::Phase phase, int32_t finger, double x, double y) {
            static constexpr Uint32 TYPES[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
            pushFinger(TYPES[static_cast<int>(phase)], finger + 1, x, y);
        };
    }

private:
    std::unique_ptr<platform::Gpu> makeGpu(bool gl, platform::GlSurface* surface,
                                           const platform::DebugOverlay& overlay) {
        if (!gl) return platform::RecordingGpu::withoutCallText();
        auto gpu = std::make_unique<platform::GlesGpu>(
            [this, surface] {
                if (_framesLeft == 0) _lastFrame.emplace(_gpu->readPixels());
                surface->swapBuffers();
            },
            &overlay);
        _gpu = gpu.get();
        return gpu;
    }

    platform::RecordingDebugOutput _output;
    platform::RecordingLinks _links{_output};
    std::unique_ptr<platform::SdlHost> _host;
    std::unique_ptr<platform::Platform> _platform;
    std::unique_ptr<Main> _main;
    std::unique_ptr<Autopilot> _autopilot;
    platform::GlesGpu* _gpu = nullptr;
    std::optional<platform::Bitmap> _lastFrame;
    int64_t _framesLeft = 0;
};
