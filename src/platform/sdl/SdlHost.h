#pragma once

// SdlHost implements the host (platform/Host.h) on SDL2: a resizable window (the size of the
// options, or the whole screen) that keeps a phone's portrait shape when the player resizes it,
// frame ticks at the stage's frame rate (FramePacer) timed by waiting for events (no busy waiting),
// activation when the window gains the focus or is restored and deactivation when it loses it
// or is minimised, real multi-touch from SDL's finger events (ids from TouchIds, positions in
// stage pixels), the mouse, the keyboard through the table of named key codes, and the desktop
// finger emulation (FingerEmulation), all touches through a TapKeeper, so that a quick tap
// between two frames is seen. SDL's synthesis of mouse events from touches and of
// touches from the mouse is turned off. Closing the window or Escape ends the run.
// The window is made for OpenGL (ES 2.0 asked for, see SdlGlSurface); the GPU contexts come
// from the given maker, for that surface and the platform's debug overlays. The store lives in
// SDL's preference folder (or the --data folder), sound is SdlSound, links SdlLinks.
// With --record the session is written as an input script (SessionRecorder); the clock then
// stands still between frames (FrameClock) so that the replay sees the same times. With --tick
// the game's clock steps by that much each frame and frames follow each other without waiting
// (for tests that play whole games through the window quickly).
// The window never opens larger than the usable screen (smaller in the shape asked for); in full
// screen it is made at the screen's size. Limitations: one window; content at the top-left
// corner without scaling.
// Dependencies: SDL2.

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/DebugOutput.h"
#include "platform/Host.h"
#include "platform/host/FingerEmulation.h"
#include "platform/host/FrameClock.h"
#include "platform/host/FramePacer.h"
#include "platform/host/HostCore.h"
#include "platform/host/HostOptions.h"
#include "platform/host/JsonFileStore.h"
#include "platform/host/ManualClock.h"
#include "platform/host/SessionRecorder.h"
#include "platform/host/SteadyClock.h"
#include "platform/host/TapKeeper.h"
#include "platform/host/TouchIds.h"
#include "platform/sdl/SdlGlSurface.h"
#include "platform/sdl/SdlLinks.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlVideo.h"

namespace platform {

class SdlHost final : public Host {
public:
    // Makes a GPU context that draws into the window's GL surface (nullptr when the window has
    // none) with the debug overlays above its image; nullptr when it cannot.
    using GpuMaker = std::function<std::unique_ptr<Gpu>(GlSurface* surface, const DebugOverlay& overlay)>;

    // Raises PlatformError when SDL or the window cannot be started.
    SdlHost(const HostOptions& options, DebugOutput& debugOutput, GpuMaker makeGpu);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Platform& platform() override { return _core->platform(); }
    // The largest window of the size's shape, at most that size, that the usable part of the
    // screen holds (the size itself when the screen is unknown), centred.
    static SDL_Rect fitInside(int width, int height, const SDL_Rect& usable);
    // A phone's shape: the window keeps it when the player resizes it.
    static constexpr int PORTRAIT_WIDTH = 9;
    static constexpr int PORTRAIT_HEIGHT = 16;

    // Runs until the window is closed or Escape is pressed; returns 0.
    int run() override;
    // Delivers the events SDL holds now, without waiting and without a frame tick.
    void processEvents();
    // Ends run() after the current event.
    void stop() { _running = false; }

    uint32_t windowId() const { return SDL_GetWindowID(_window.get()); }
    GlSurface* glSurface() const { return _glSurface.get(); }
    HostCore& core() { return *_core; }

private:
    struct WindowDestroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    // Where and how large the window is made.
    static SDL_Rect windowSize(const HostOptions& options);
    static std::unique_ptr<SDL_Window, WindowDestroy> openWindow(const HostOptions& options);
    std::filesystem::path dataFolder(const HostOptions& options) const;
    const Clock& gameClock() const;
    // The clock every frame latches: stepped by the tick, or the real one when recording.
    bool framesLatched() const { return _tick || _recorder; }
    void latchFrameClock();
    void switchFullScreen(bool fullScreen);
    void waitForFrame(double milliseconds);
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    // After the player resized the window: back to the portrait shape, as near the new size as
    // fits inside it. Full screen keeps the screen's shape.
    void keepPortraitShape(int width, int height);
    // The stage takes the window's size; a size it has already is not delivered again.
    void followSize(int width, int height);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    Stage& stage() { return _core->stage(); }

    SdlVideo _video;
    DebugOutput& _debugOutput;
    GpuMaker _makeGpu;
    std::unique_ptr<SDL_Window, WindowDestroy> _window;
    std::unique_ptr<SdlGlSurface> _glSurface;
    SteadyClock _clock;
    std::optional<int32_t> _tick;
    ManualClock _tickClock;
    FrameClock _frameClock;
    FramePacer _pacer;
    // Before the core: the stage it listens to goes first.
    std::unique_ptr<SessionRecorder> _recorder;
    uint64_t _seed;
    std::string _language;
    JsonFileStore _store;
    SdlSound _sound;
    SdlLinks _links;
    std::unique_ptr<HostCore> _core;
    TouchIds _touchIds;
    TapKeeper _taps;
    FingerEmulation _emulation;
    bool _running = false;
};

} // namespace platform
