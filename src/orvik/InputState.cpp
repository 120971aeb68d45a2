/*
 * Collects touch, mouse and key events into state that a frame can query, with movement measured
 * against the previous frame. The event handlers write the current values; markPressStart compares
 * them with the was-flags to notice a new press, and rollOver then copies current to previous, so
 * it has to run after everything that reads a change. Touches are kept in the order they began.
 * Keys are stamped with the frame counter, which is held by reference and must outlive this
 * object.
 */
#include "orvik/InputState.h"

#include "platform/Stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A drag begins at 5 pixels, compared as squares to need no root: a move by 3 and 4 gives 9 + 16 =
// 25 and counts.
constexpr double DRAG_DISTANCE_SQUARED = 25;

bool inside(double px, double py, double x, double y, double width, double height) {
    return x <= px && px <= x + width && y <= py && py <= y + height;
}

} // namespace

InputState::InputState(const int32_t& frame)
    : _frame(frame), _mouseDragStartX(std::numeric_limits<double>::quiet_NaN()),
      _mouseDragStartY(std::numeric_limits<double>::quiet_NaN()) {
    // Ten fingers fit without growing, so touches never allocate once play has begun.
    _touches.reserve(10);
    _touchIdList.reserve(10);
}

void InputState::onTouchBegin(int32_t id, double x, double y) {
    // A second begin for a touch that is still active would leave a touch that never ends.
    if (findTouch(id)) onTouchEnd(id);
    _activeTouchPointCount += 1;
    // Current, previous and start position begin equal, so a new touch reports no movement until
    // it is moved.
    _touches.push_back({id, x, y, x, y, x, y});
    _lastTouchId = id;
    _touchIdList.push_back(id);
    _isTouched = true;
}

void InputState::onTouchMove(int32_t id, double x, double y) {
    if (TouchPoint* touch = findTouch(id)) {
        touch->x = x;
        touch->y = y;
    }
}

void InputState::onTouchEnd(int32_t id) {
    std::erase_if(_touches, [id](const TouchPoint& touch) { return touch.id == id; });
    // The clamp keeps the count at zero when an end arrives while no touch is active.
    _activeTouchPointCount = std::max(0, _activeTouchPointCount - 1);
    _isTouched = _activeTouchPointCount > 0;
    const auto listed = std::find(_touchIdList.begin(), _touchIdList.end(), id);
    if (listed != _touchIdList.end()) _touchIdList.erase(listed);
}

void InputState::onMouseDown() {
    // A mouse press during a touch is ignored altogether, leaving the drag start and the pressed
    // flag as they were.
    if (_activeTouchPointCount != 0) return;
    _isMousePressed = true;
    _mouseDragStartX = mouseX();
    _mouseDragStartY = mouseY();
    _wasMouseDragged = false;
}

void InputState::onMouseUp() { _isMousePressed = false; }

void InputState::onMouseWheel(int32_t delta) { _mouseWheelDelta = delta; }

// Only the first press stamps the frame; stamping again on a repeat would make wasKeyCodeActivated
// report a held key as newly pressed.
void InputState::onKeyDown(uint32_t keyCode, uint32_t charCode) {
    if (_keyCodeFrames.contains(keyCode)) return; // a repeat while held
    _keyCodeFrames[keyCode] = _frame;
    _charFrames[charCode] = _frame;
}

void InputState::onKeyUp(uint32_t keyCode, uint32_t charCode) {
    _keyCodeFrames.erase(keyCode);
    _charFrames.erase(charCode);
}

void InputState::markPressStart() {
    // Holds only in the first frame of a press, because rollOver sets the was-flags at the frame's
    // end. The point remembered is the mouse position, for a touch too.
    if ((_isMousePressed && !_wasMousePressed) || (_isTouched && !_wasTouched)) {
        _startMouseX = mouseX();
        _startMouseY = mouseY();
    }
}

void InputState::rollOver() {
    // Once set, the drag flag stays until the next onMouseDown clears it, so moving back to the
    // start does not undo a drag.
    if (_isMousePressed && !_wasMouseDragged) {
        const double dx = _mouseDragStartX - mouseX();
        const double dy = _mouseDragStartY - mouseY();
        _wasMouseDragged = dx * dx + dy * dy >= DRAG_DISTANCE_SQUARED;
    }
    for (TouchPoint& touch : _touches) {
        touch.prevX = touch.x;
        touch.prevY = touch.y;
    }
    _wasMousePressed = _isMousePressed;
    _wasTouched = _isTouched;
    _mouseWheelDelta = 0;
    _prevMouseX = mouseX();
    _prevMouseY = mouseY();
}

double InputState::mouseX() const { return _stage ? _stage->mouseX() : 0; }

double InputState::mouseY() const { return _stage ? _stage->mouseY() : 0; }

int32_t InputState::getTouchPoints(V3& current, V3& prev, V3& start, int32_t touchid) const {
    const TouchPoint* touch =
        touchid >= 0 ? findTouch(touchid) : (_touches.empty() ? nullptr : &_touches.front());
    if (touch) {
        current.setXYZ(touch->x, touch->y);
        prev.setXYZ(touch->prevX, touch->prevY);
        start.setXYZ(touch->startX, touch->startY);
        return touch->id;
    }
    current.setXYZ(mouseX(), mouseY());
    prev.setXYZ(_prevMouseX, _prevMouseY);
    start.setXYZ(_startMouseX, _startMouseY);
    return _isMousePressed ? MOUSE_TOUCH : NO_TOUCH;
}

// Shares _pointerScratch with getMousePointDelta, so a later call of either can overwrite the
// result.
const V3* InputState::currentTouch() {
    if (!_touches.empty()) return &_pointerScratch.setXYZ(_touches.front().x, _touches.front().y);
    if (_isMousePressed) return &_pointerScratch.setXYZ(mouseX(), mouseY());
    return nullptr;
}

V3& InputState::getTouchPos(V3* out) {
    const TouchPoint* touch = findTouch(_lastTouchId);
    return (out ? *out : _touchScratch).setXYZ(touch ? touch->x : 0, touch ? touch->y : 0);
}

V3& InputState::getTouchPointDelta(V3* out) {
    const TouchPoint* touch = findTouch(_lastTouchId);
    return (out ? *out : _touchScratch)
        .setXYZ(touch ? touch->x - touch->prevX : 0, touch ? touch->y - touch->prevY : 0);
}

V3& InputState::getMousePointDelta(V3* out) {
    return (out ? *out : _pointerScratch).setXYZ(mouseX() - _prevMouseX, mouseY() - _prevMouseY);
}

double InputState::getTouchRotationDelta() const {
    const auto [a, b] = activePair();
    if (!a) return 0;
    const double cx = a->x - b->x, cy = a->y - b->y;
    const double px = a->prevX - b->prevX, py = a->prevY - b->prevY;
    const double lengths = std::hypot(cx, cy) * std::hypot(px, py);
    if (lengths == 0) return 0;
    // The cross product over both lengths is the sine. A line that was (1, 0) and is now (0, 1)
    // gives (0·0 − 1·1) / 1 = −1, so a clockwise turn on the screen, where y grows downward, is
    // negative.
    return (cx * py - cy * px) / lengths;
}

double InputState::getTouchZoomDelta() const {
    const auto [a, b] = activePair();
    if (!a) return 0;
    const double startDistance = std::hypot(a->startX - b->startX, a->startY - b->startY);
    if (startDistance == 0) return 0;
    const double current = std::hypot(a->x - b->x, a->y - b->y);
    const double previous = std::hypot(a->prevX - b->prevX, a->prevY - b->prevY);
    // With a start distance of 100, going from 120 to 150 gives 30 / 100 = 0.3; touches moving
    // together give a negative value.
    return (current - previous) / startDistance;
}

bool InputState::isRectTouched(double x, double y, double width, double height) const {
    for (const TouchPoint& touch : _touches) {
        if (inside(touch.x, touch.y, x, y, width, height)) return true;
    }
    return _isMousePressed && inside(mouseX(), mouseY(), x, y, width, height);
}

bool InputState::wasKeyCodeActivated(uint32_t keyCode) const {
    const auto found = _keyCodeFrames.find(keyCode);
    return found != _keyCodeFrames.end() && found->second == _frame;
}

bool InputState::isKeyCodePressed(uint32_t keyCode) const { return _keyCodeFrames.contains(keyCode); }

bool InputState::wasCharCodeActivated(uint32_t charCode) const {
    const auto found = _charFrames.find(charCode);
    return found != _charFrames.end() && found->second == _frame;
}

bool InputState::isCharCodePressed(uint32_t charCode) const { return _charFrames.contains(charCode); }

bool InputState::touchPositions(int32_t id, V3& current, V3& prev) const {
    const TouchPoint* touch = findTouch(id);
    if (!touch) return false;
    current.setXYZ(touch->x, touch->y);
    prev.setXYZ(touch->prevX, touch->prevY);
    return true;
}

// The pointer leads into _touches and holds only until a touch begins or ends, since either may
// move the elements.
const InputState::TouchPoint* InputState::findTouch(int32_t id) const {
    const auto found =
        std::find_if(_touches.begin(), _touches.end(), [id](const TouchPoint& t) { return t.id == id; });
    return found == _touches.end() ? nullptr : &*found;
}

InputState::TouchPoint* InputState::findTouch(int32_t id) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting const away is allowed because the object itself is not const here.
    return const_cast<TouchPoint*>(std::as_const(*this).findTouch(id));
}

std::pair<const InputState::TouchPoint*, const InputState::TouchPoint*> InputState::activePair() const {
    if (_activeTouchPointCount != 2 || _touches.size() != 2) return {nullptr, nullptr};
    return {&_touches[0], &_touches[1]};
}
