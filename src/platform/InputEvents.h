#pragma once

#include <cstdint>

#include "platform/Signal.h"

namespace platform {

// One finger, in stage pixels (origin top-left, y downward). Ids stay the same for the
// finger's whole life and are reused only after it ended.
struct TouchEvent {
    int32_t touchPointID = 0;
    double stageX = 0;
    double stageY = 0;
};

// Mouse button, move and wheel, in stage pixels; `delta` is the wheel step (positive away
// from the user), 0 for the other kinds.
struct MouseEvent {
    double stageX = 0;
    double stageY = 0;
    int32_t delta = 0;
};

// `keyCode` is a value of the named key code table (KeyCodes); `charCode` the character the
// key produces (0 when it produces none).
struct KeyEvent {
    uint32_t keyCode = 0;
    uint32_t charCode = 0;
};

// How touches reach the application.
enum class TouchInputMode {
    None,       // touches are not reported as touch events
    TouchPoint, // every finger by itself, no gestures
};

// The input events of the stage.
struct InputEvents {
    Signal<const TouchEvent&> touchBegin;
    Signal<const TouchEvent&> touchMove;
    Signal<const TouchEvent&> touchEnd;
    Signal<const MouseEvent&> mouseDown;
    Signal<const MouseEvent&> mouseUp;
    Signal<const MouseEvent&> mouseMove;
    Signal<const MouseEvent&> mouseWheel;
    Signal<const KeyEvent&> keyDown;
    Signal<const KeyEvent&> keyUp;
};

} // namespace platform
