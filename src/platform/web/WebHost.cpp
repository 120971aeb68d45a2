/*
 * Connects the page's events to the stage. The constructor builds the services, the core and the
 * input, sizes the canvas and registers the callbacks; run() then starts the animation loop, whose
 * tick() gives the core its time between events and delivers a frame when the pacer says one is
 * due. A window resize passes through fitCanvas() to the input scale, the stage size and the safe
 * insets. Focus and visibility changes meet in updateActivity(). Each static callback gets the
 * host back through its self pointer.
 */
#include "platform/web/WebHost.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <random>

// JavaScript below: the formatter would split its operators.
// clang-format off
// The language part of navigator.language, lower case; "en" when the browser names none.
EM_JS(void, browserLanguage, (char* buffer, int size), {
    var language = (navigator.language || "en").split("-")[0].toLowerCase() || "en";
    stringToUTF8(language, buffer, size);
});

EM_JS(int, pageHidden, (), { return document.hidden ? 1 : 0; });

// The page's env(safe-area-inset-*) in CSS pixels, top, right, bottom, left: the padding of its
// #safe-area element; 0 without one.
EM_JS(void, safeAreaInsets, (double* insets), {
    var element = document.getElementById("safe-area");
    var style = element ? getComputedStyle(element) : null;
    ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].forEach(function(side, k) {
        // HEAPF64 is indexed in 8-byte elements, so the byte address is divided by 8: address 64
        // gives element 8, and the four sides fill 8 to 11. parseFloat drops the unit, turning
        // "44px" into 44, and a value that is no number becomes 0.
        HEAPF64[(insets >> 3) + k] = style ? parseFloat(style[side]) || 0 : 0;
    });
});
// clang-format on

namespace {

std::string languageCode() {
    char language[16] = {};
    browserLanguage(language, sizeof language);
    return language;
}

} // namespace

namespace platform {

// Members are built in the order the class declares them, and that order matters: the core takes
// the clock, store, sound and links, and the input and the moments need the core's stage. The
// lambda reaches the platform through _core, so it can run only once the core's constructor has
// returned.
WebHost::WebHost(const HostOptions& options, DebugOutput& debugOutput)
    : _debugOutput(debugOutput), _store(debugOutput), _sound(debugOutput), _links(debugOutput),
      _gl(CANVAS, debugOutput), _core(std::make_unique<HostCore>(
                                    options, HostCore::Services{debugOutput, _clock, _store, _sound, _links},
                                    HostCore::Device{languageCode(), "Web", std::random_device{}()},
                                    [this] { return _gl.makeGpu(platform().debugOverlay); })),
      _input(_core->stage(), CANVAS), _moments(_core->stage().moments) {
    // No resize event announces the size the page starts with, so it is measured here once.
    fitCanvas();
    stage().setFullScreenSwitch([this](bool fullScreen) { switchFullScreen(fullScreen); });
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebHost::onResize);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebHost::onFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebHost::onFocus);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebHost::onVisibility);
    // The visibility event reports changes only, so the state at the start has to be asked for.
    _hidden = pageHidden() != 0;
    updateActivity();
}

int WebHost::run() {
    emscripten_request_animation_frame_loop(&WebHost::onAnimationFrame, this);
    return 0;
}

EM_BOOL WebHost::onAnimationFrame(double, void* self) {
    static_cast<WebHost*>(self)->tick();
    // Returning true asks for the next animation frame; false would end the loop.
    return EM_TRUE;
}

void WebHost::tick() {
    ++_animationFrames;
    // While WebGL is lost no GPU context can be made: the engine waits for the restored one.
    if (!_gl.lost()) {
        _core->betweenEvents();
    }
    // Animation callbacks follow the display, not the stage: a 120 Hz display with a stage at 60
    // frames a second gives about two callbacks for each delivered frame.
    if (_pacer.due(_clock.preciseMillisecondsSinceStart(), stage().frameRate())) {
        stage().deliverFrame();
        if (_firstFrameMilliseconds < 0) {
            _firstFrameMilliseconds = emscripten_performance_now();
        }
        _input.frameDelivered();
    }
}

void WebHost::fitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas needs whole pixels, and at least one even when its element has no size. With 411
    // CSS pixels at a ratio of 2.625 the product is 1078.875, so the width becomes 1079.
    const auto width = static_cast<int32_t>(std::max(1.0, std::round(cssWidth * ratio)));
    const auto height = static_cast<int32_t>(std::max(1.0, std::round(cssHeight * ratio)));
    emscripten_set_canvas_element_size(CANVAS, width, height);
    // Derived from the rounded size, so that the far edge of the element meets the far edge of the
    // canvas: 1079 / 411 is about 2.6253, not 2.625. An element without a size falls back to the
    // ratio, which avoids dividing by zero.
    const double scaleX = cssWidth > 0 ? width / cssWidth : ratio;
    const double scaleY = cssHeight > 0 ? height / cssHeight : ratio;
    _input.setScale(scaleX, scaleY);
    if (width != stage().stageWidth() || height != stage().stageHeight()) {
        stage().deliverResize(width, height);
    }
    // Outside the size check, because the insets can change while the canvas keeps its size.
    deliverSafeInsets(scaleX, scaleY);
}

void WebHost::deliverSafeInsets(double scaleX, double scaleY) {
    double css[4] = {};
    safeAreaInsets(css);
    // Top and bottom are vertical distances and take scaleY; right and left take scaleX. A top
    // inset of 44 at a scale of 3 becomes 132.
    stage().deliverSafeInsets(
        StageInsets{css[0] * scaleY, css[1] * scaleX, css[2] * scaleY, css[3] * scaleX});
}

void WebHost::switchFullScreen(bool fullScreen) {
    const EMSCRIPTEN_RESULT result =
        fullScreen ? emscripten_request_fullscreen(CANVAS, EM_TRUE) : emscripten_exit_fullscreen();
    // The request may be deferred until the next user event handler, because browsers grant full
    // screen only there. Deferred therefore counts as accepted.
    if (result != EMSCRIPTEN_RESULT_SUCCESS && result != EMSCRIPTEN_RESULT_DEFERRED) {
        _debugOutput.writeLine("full screen not switched (" + std::to_string(result) + ")");
    }
}

EM_BOOL WebHost::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebHost*>(self)->fitCanvas();
    return EM_FALSE;
}

EM_BOOL WebHost::onFocus(int eventType, const EmscriptenFocusEvent*, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    // Focus and blur share this callback, and the event type tells them apart.
    host._focused = eventType == EMSCRIPTEN_EVENT_FOCUS;
    if (!host._focused) {
        // Done before updateActivity(), so the fingers end before the blur deactivates the stage.
        host._input.liftEmulatedFingers();
    }
    host.updateActivity();
    return EM_FALSE;
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    host._hidden = event->hidden != 0;
    host.updateActivity();
    return EM_FALSE;
}

void WebHost::updateActivity() {
    // Compared with the stage's own state, so an event that leaves the outcome unchanged delivers
    // nothing. Regaining focus while the page is still hidden does not activate it.
    const bool active = !_hidden && _focused;
    if (active && !stage().active()) {
        stage().deliverActivate();
    } else if (!active && stage().active()) {
        stage().deliverDeactivate();
    }
}

} // namespace platform
