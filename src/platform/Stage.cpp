/*
 * Turns what a host reports into signals for the application and keeps the stage's state, such as
 * its size, insets, activity and mouse position. State is stored before its signal goes out, so it
 * is already new when the handlers run. A changed size and changed insets both arrive as resize.
 * Errors go to the uncaughtError handlers, or to the debug output when there are none.
 */
#include "platform/Stage.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// An exception_ptr can only be read by rethrowing it, so error must not be null. Thrown values
// that do not derive from std::exception get a fixed text.
std::string messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

Stage::Stage(DebugOutput& debugOutput, int32_t width, int32_t height)
    : _debugOutput(debugOutput), _width(width), _height(height) {}

void Stage::setFrameRate(double framesPerSecond) {
    // NaN would pass through clamp unchanged, so it leaves the old rate in place; 0 becomes 0.01.
    if (!std::isnan(framesPerSecond)) {
        _frameRate = std::clamp(framesPerSecond, 0.01, 1000.0);
    }
}

void Stage::setFullScreen(bool fullScreen) {
    if (fullScreen == _fullScreen) {
        return;
    }
    // Stored before the switch is called, so a nested call with the same value returns early.
    _fullScreen = fullScreen;
    if (_fullScreenSwitch) {
        _fullScreenSwitch(fullScreen);
    }
}

void Stage::setFullScreenSwitch(std::function<void(bool)> fullScreenSwitch) {
    _fullScreenSwitch = std::move(fullScreenSwitch);
}

void Stage::deliverFrame() { deliver(enterFrame); }

void Stage::deliverResize(int32_t width, int32_t height) {
    _width = width;
    _height = height;
    deliver(resize);
}

void Stage::deliverSafeInsets(const StageInsets& insets) {
    // NaN needs its own test because std::max(NaN, 0.0) returns NaN, which would also make the
    // comparison below fail on every call.
    auto margin = [](double value) { return std::isnan(value) ? 0.0 : std::max(value, 0.0); };
    StageInsets sane{margin(insets.top), margin(insets.right), margin(insets.bottom), margin(insets.left)};
    if (sane == _safeInsets) {
        return;
    }
    _safeInsets = sane;
    deliver(resize);
}

void Stage::deliverActivate() {
    _active = true;
    deliver(activate);
}

void Stage::deliverDeactivate() {
    _active = false;
    deliver(deactivate);
}

void Stage::deliverTouchBegin(const TouchEvent& event) { deliverTouch(input.touchBegin, event); }
void Stage::deliverTouchMove(const TouchEvent& event) { deliverTouch(input.touchMove, event); }
void Stage::deliverTouchEnd(const TouchEvent& event) { deliverTouch(input.touchEnd, event); }
void Stage::deliverMouseDown(double x, double y) { deliverMouse(input.mouseDown, x, y, 0); }
void Stage::deliverMouseUp(double x, double y) { deliverMouse(input.mouseUp, x, y, 0); }
void Stage::deliverMouseMove(double x, double y) { deliverMouse(input.mouseMove, x, y, 0); }
void Stage::deliverMouseWheel(double x, double y, int32_t delta) {
    deliverMouse(input.mouseWheel, x, y, delta);
}
void Stage::deliverKeyDown(const KeyEvent& event) { deliver(input.keyDown, event); }
void Stage::deliverKeyUp(const KeyEvent& event) { deliver(input.keyUp, event); }

void Stage::deliverTouch(const Signal<const TouchEvent&>& signal, const TouchEvent& event) {
    if (_touchInputMode == TouchInputMode::TouchPoint) {
        deliver(signal, event);
    }
}

void Stage::deliverMouse(const Signal<const MouseEvent&>& signal, double x, double y, int32_t delta) {
    // Button and wheel events update the position too, not just moves.
    _mouseX = x;
    _mouseY = y;
    deliver(signal, MouseEvent{x, y, delta});
}

void Stage::reportUncaught(const std::exception_ptr& error) {
    const std::string message = messageOf(error);
    if (uncaughtError.empty()) {
        _debugOutput.writeLine("uncaught error: " + message);
        return;
    }
    // An exception from a handler ends the emit and goes straight to the debug output, since
    // reporting it through uncaughtError again could repeat without end.
    try {
        uncaughtError.emit(message);
    } catch (...) {
        _debugOutput.writeLine("uncaught error in the uncaught-error handler: " +
                               messageOf(std::current_exception()));
    }
}

} // namespace platform
