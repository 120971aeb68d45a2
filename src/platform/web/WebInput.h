#pragma once

#include <emscripten/html5.h>

#include <string>

#include "platform/Stage.h"
#include "platform/host/FingerEmulation.h"
#include "platform/host/TouchIds.h"

namespace platform {

// The page's input as stage events: touches on the canvas (start, move, end; a cancelled touch
// ends; through a TapKeeper, so that a tap between two frames is seen), each finger by its browser identifier
// mapped to a touch id (TouchIds); the mouse on the canvas (left button, move, wheel), which also drives the
// desktop finger emulation (FingerEmulation: the button and the keys Z and X are fingers), and the keys of
// the window (browser key codes are the table's). Positions are CSS pixels scaled to canvas pixels. The
// canvas's touches keep the browser from scrolling, zooming and making mouse events of them.
// Dependencies: Emscripten's html5.h.
class WebInput {
public:
    WebInput(Stage& stage, const std::string& canvas);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Canvas pixels per CSS pixel, across and down.
    void setScale(double x, double y);
    // After each frame tick: the ends of taps held for that frame arrive.
    void frameDelivered() { _taps.frameDelivered(); }
    // Lifts the emulated fingers, whose releases never arrive once the page lost the focus.
    void liftEmulatedFingers() { _emulation.liftAll(); }

private:
    // The browser reports only one touch device.
    static constexpr uint64_t TOUCH_SCREEN = 0;

    static EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onWheel(int eventType, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    void touch(int eventType, const EmscriptenTouchPoint& point);

    Stage& _stage;
    TouchIds _touchIds;
    TapKeeper _taps;
    FingerEmulation _emulation;
    double _scaleX = 1;
    double _scaleY = 1;
};

} // namespace platform
