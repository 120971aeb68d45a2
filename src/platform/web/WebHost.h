#pragma once

// WebHost implements the host (platform/Host.h) in a web page, over Emscripten's html5.h and a
// few pieces of page script: a canvas that fills the page at the device's pixel ratio (the stage
// is the canvas in device pixels and follows the window's size, its safe insets the page's
// env(safe-area-inset-*) read from the #safe-area element at every resize), frame ticks from
// requestAnimationFrame held to the stage's frame rate (FramePacer), touches, mouse and keys
// (WebInput), deactivation while the page is hidden or has lost the focus and activation when
// it is visible and focused again, the canvas's WebGL 1 context through the GL backend with its
// loss and restoration (WebGlContext), the store in localStorage (LocalStorageStore), sound
// through Web Audio (WebSound), links with window.open (WebLinks), the language from
// navigator.language, the moments of play (WebPlayMoments), and the debug output on the console
// (the caller's).
// Limitations: one canvas, found as "#canvas"; no ad service and no game services unless the
// options ask for the simulated ones; full screen only when the browser allows it (after a touch).
// Dependencies: Emscripten (html5.h, WebGL), the GL backend.

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "platform/DebugOutput.h"
#include "platform/Host.h"
#include "platform/host/FramePacer.h"
#include "platform/host/HostCore.h"
#include "platform/host/HostOptions.h"
#include "platform/host/SteadyClock.h"
#include "platform/web/LocalStorageStore.h"
#include "platform/web/WebGlContext.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebLinks.h"
#include "platform/web/WebPlayMoments.h"
#include "platform/web/WebSound.h"

namespace platform {

class WebHost final : public Host {
public:
    static constexpr const char* CANVAS = "#canvas";

    WebHost(const HostOptions& options, DebugOutput& debugOutput);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    Platform& platform() override { return _core->platform(); }
    // Starts the frame ticks and returns 0 at once: the page runs on until it is closed, so the
    // host must outlive the call.
    int run() override;

    HostCore& core() { return *_core; }
    WebGlContext& glContext() { return _gl; }
    // The browser's animation callbacks so far, ticks of the stage or not.
    uint64_t animationFrames() const { return _animationFrames; }
    // When the first frame was drawn, in milliseconds of the page's clock (performance.now(),
    // from the navigation on); negative before.
    double firstFrameMilliseconds() const { return _firstFrameMilliseconds; }

private:
    static EM_BOOL onAnimationFrame(double time, void* self);
    static EM_BOOL onResize(int eventType, const EmscriptenUiEvent* event, void* self);
    static EM_BOOL onFocus(int eventType, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL onVisibility(int eventType, const EmscriptenVisibilityChangeEvent* event, void* self);
    void tick();
    void fitCanvas();
    // The page's safe-area margins, CSS pixels scaled to canvas pixels.
    void deliverSafeInsets(double scaleX, double scaleY);
    void switchFullScreen(bool fullScreen);
    // Activates or deactivates the stage when visibility and focus together changed it.
    void updateActivity();
    Stage& stage() { return _core->stage(); }

    DebugOutput& _debugOutput;
    SteadyClock _clock;
    LocalStorageStore _store;
    WebSound _sound;
    WebLinks _links;
    WebGlContext _gl;
    std::unique_ptr<HostCore> _core;
    WebInput _input;
    WebPlayMoments _moments;
    FramePacer _pacer;
    uint64_t _animationFrames = 0;
    double _firstFrameMilliseconds = -1;
    bool _hidden = false;
    bool _focused = true;
};

} // namespace platform
