/*
 * Turns browser touch, mouse, wheel and key events into stage events, scaling positions by the
 * factors from setScale(). Real touches get an id from _touchIds and go through _taps. Mouse
 * buttons, moves and keys reach the stage directly and also feed _emulation, which is built on the
 * same _taps and _touchIds, so emulated and real fingers share one path. The callbacks are
 * registered with this object's address, so it must not move while they are in place.
 */
#include "platform/web/WebInput.h"

#include "platform/KeyCodes.h"

namespace platform {

WebInput::WebInput(Stage& stage, const std::string& canvas)
    : _stage(stage), _taps(stage), _emulation(_taps, _touchIds) {
    const char* target = canvas.c_str();
    emscripten_set_touchstart_callback(target, this, EM_FALSE, &WebInput::onTouch);
    emscripten_set_touchmove_callback(target, this, EM_FALSE, &WebInput::onTouch);
    emscripten_set_touchend_callback(target, this, EM_FALSE, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_FALSE, &WebInput::onTouch);
    emscripten_set_mousedown_callback(target, this, EM_FALSE, &WebInput::onMouse);
    emscripten_set_mousemove_callback(target, this, EM_FALSE, &WebInput::onMouse);
    // A button let go outside the canvas still ends its finger.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebInput::onMouse);
    emscripten_set_wheel_callback(target, this, EM_FALSE, &WebInput::onWheel);
    // Keys are taken from the window because a canvas does not receive them unless it has the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebInput::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebInput::onKey);
}

void WebInput::setScale(double x, double y) {
    _scaleX = x;
    _scaleY = y;
}

EM_BOOL WebInput::onTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        // The event lists the other fingers on the screen too. With two fingers down and one
        // moving, only the moving one is passed on.
        if (event->touches[i].isChanged) {
            input.touch(eventType, event->touches[i]);
        }
    }
    // A cancel cannot be prevented (the browser says so on the console when asked to).
    return eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

void WebInput::touch(int eventType, const EmscriptenTouchPoint& point) {
    // Going through 32 bits keeps a negative identifier from being sign-extended: -1 becomes
    // 4294967295, not the largest 64-bit number.
    const auto finger = static_cast<uint64_t>(static_cast<uint32_t>(point.identifier));
    // The target position is measured from the canvas's corner, so scaling is enough: 100 CSS
    // pixels at a scale of 2.5 become 250.
    const double x = static_cast<double>(point.targetX) * _scaleX;
    const double y = static_cast<double>(point.targetY) * _scaleY;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
        _taps.begin(TouchEvent{_touchIds.begin(TOUCH_SCREEN, finger), x, y});
    } else if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        // A move of a finger that has no id, because its start was not seen here, is dropped.
        if (const auto id = _touchIds.find(TOUCH_SCREEN, finger)) {
            _taps.move(TouchEvent{*id, x, y});
        }
    } else if (const auto id = _touchIds.end(TOUCH_SCREEN, finger)) {
        // Both touchend and touchcancel arrive here, and a finger without an id is ignored as
        // well.
        _taps.end(TouchEvent{*id, x, y});
    }
}

EM_BOOL WebInput::onMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const double x = static_cast<double>(event->targetX) * input._scaleX;
    const double y = static_cast<double>(event->targetY) * input._scaleY;
    // Handled before the button check, so moves pass whether or not a button is held.
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input._stage.deliverMouseMove(x, y);
        input._emulation.pointerMoved(x, y);
        return EM_FALSE;
    }
    // Button 0 is the left one; the others produce neither a finger nor a mouse event.
    if (event->button != 0) {
        return EM_FALSE;
    }
    // The emulated finger lands first, so the engine sees a touch rather than a mouse press.
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        input._emulation.buttonDown(x, y);
        input._stage.deliverMouseDown(x, y);
    } else {
        input._emulation.buttonUp(x, y);
        input._stage.deliverMouseUp(x, y);
    }
    return EM_FALSE;
}

EM_BOOL WebInput::onWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    // Positive away from the user, one step a notch whatever the browser's delta unit.
    const int32_t delta = event->deltaY < 0 ? 1 : (event->deltaY > 0 ? -1 : 0);
    // A purely horizontal scroll has a deltaY of 0 and delivers nothing. A deltaY of 100 gives -1
    // and one of -3 gives 1.
    if (delta != 0) {
        // Uses the position the stage already holds, so the wheel acts where the last mouse event
        // left the pointer.
        input._stage.deliverMouseWheel(input._stage.mouseX(), input._stage.mouseY(), delta);
    }
    // Returning true keeps the page from scrolling under the canvas.
    return EM_TRUE;
}

EM_BOOL WebInput::onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const auto keyCode = static_cast<uint32_t>(event->keyCode);
    // Some key events carry no key code, which leaves nothing to look up or deliver.
    if (keyCode == 0) {
        return EM_FALSE;
    }
    const KeyEvent key{keyCode, KeyCodes::charCodeOf(keyCode, event->shiftKey != 0)};
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
        // As with the mouse, the emulated finger comes before the plain event.
        input._emulation.keyDown(keyCode);
        input._stage.deliverKeyDown(key);
    } else {
        input._emulation.keyUp(keyCode);
        input._stage.deliverKeyUp(key);
    }
    // Returning false leaves the browser its own handling of the key, such as reload or the
    // developer tools.
    return EM_FALSE;
}

} // namespace platform
