#pragma once

#include "orvik/math/V3.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class Stage;
}

// Touches, mouse and keys as the engine context sees them during a frame. The platform's input
// events change the state as they arrive; the frame function rolls it over once per frame, so that
// inside a render callback every previous value is the one at the end of the previous frame.
// Positions are stage pixels, origin top-left, y downward.
class InputState {
public:
    // Returned by getTouchPoints when no touch qualifies: the mouse is not held, or it is.
    static constexpr int32_t NO_TOUCH = -1;
    static constexpr int32_t MOUSE_TOUCH = 0xFFFFFF;

    // `frame` is the context's frame counter that key presses are stamped with.
    explicit InputState(const int32_t& frame);

    // The stage whose mouse position mouseX and mouseY read; without one the mouse is at (0, 0).
    void setStage(const platform::Stage* stage) { _stage = stage; }

    // The handlers of the stage's input events.
    void onTouchBegin(int32_t id, double x, double y);
    void onTouchMove(int32_t id, double x, double y);
    void onTouchEnd(int32_t id);
    void onMouseDown();
    void onMouseUp();
    void onMouseWheel(int32_t delta);
    void onKeyDown(uint32_t keyCode, uint32_t charCode);
    void onKeyUp(uint32_t keyCode, uint32_t charCode);

    // Frame function, before the render callbacks: remember where a press or a first touch began.
    void markPressStart();
    // Frame function, after present: what is current now becomes previous.
    void rollOver();

    bool isMousePressed() const { return _isMousePressed; }
    bool wasMousePressed() const { return _wasMousePressed; }
    bool wasMouseDragged() const { return _wasMouseDragged; }
    int32_t mouseWheelDelta() const { return _mouseWheelDelta; }
    bool isTouched() const { return _isTouched; }
    bool wasTouched() const { return _wasTouched; }
    int32_t activeTouchPointCount() const { return _activeTouchPointCount; }
    int32_t lastTouchId() const { return _lastTouchId; }
    double mouseDragStartX() const { return _mouseDragStartX; }
    double mouseDragStartY() const { return _mouseDragStartY; }
    double prevMouseX() const { return _prevMouseX; }
    double prevMouseY() const { return _prevMouseY; }
    double startMouseX() const { return _startMouseX; }
    double startMouseY() const { return _startMouseY; }
    double mouseX() const;
    double mouseY() const;
    // Ids of the active touches, oldest first.
    const std::vector<int32_t>& touchIdList() const { return _touchIdList; }

    // Fills current, prev and start (in that order, so one vector given twice keeps the last) from
    // the touch `touchid`, or from any active touch when it is negative, and returns its id; without
    // such a touch fills them from the mouse and returns MOUSE_TOUCH while the button is held, else
    // NO_TOUCH.
    int32_t getTouchPoints(V3& current, V3& prev, V3& start, int32_t touchid = -1) const;
    // The position of the oldest active touch, else of the held mouse, else nullptr. Scratch result.
    const V3* currentTouch();
    // Position and movement of the touch begun last; zeros once it has ended. Scratch result
    // unless `out` is given.
    V3& getTouchPos(V3* out = nullptr);
    V3& getTouchPointDelta(V3* out = nullptr);
    V3& getMousePointDelta(V3* out = nullptr);
    // Sine of the turn of the line between two touches since the last roll-over; 0 unless exactly
    // two touches are active, or when the touches lie on one spot.
    double getTouchRotationDelta() const;
    // Change of the distance between two touches since the last roll-over, relative to their start
    // distance; 0 unless exactly two touches are active, or when they began on one spot.
    double getTouchZoomDelta() const;
    // Edges included.
    bool isRectTouched(double x, double y, double width, double height) const;

    bool wasKeyCodeActivated(uint32_t keyCode) const;
    bool isKeyCodePressed(uint32_t keyCode) const;
    bool wasCharCodeActivated(uint32_t charCode) const;
    bool isCharCodePressed(uint32_t charCode) const;

    // Current and previous position of an active touch; false when it is not active.
    bool touchPositions(int32_t id, V3& current, V3& prev) const;

private:
    struct TouchPoint {
        int32_t id;
        double x, y;
        double prevX, prevY;
        double startX, startY;
    };

    const TouchPoint* findTouch(int32_t id) const;
    TouchPoint* findTouch(int32_t id);
    // The two listed touches, oldest first, when exactly two are active; else two nullptrs.
    std::pair<const TouchPoint*, const TouchPoint*> activePair() const;

    const int32_t& _frame;
    const platform::Stage* _stage = nullptr;

    bool _isMousePressed = false;
    bool _wasMousePressed = false;
    bool _wasMouseDragged = false;
    int32_t _mouseWheelDelta = 0;
    bool _isTouched = false;
    bool _wasTouched = false;
    int32_t _activeTouchPointCount = 0;
    int32_t _lastTouchId = 0;
    double _mouseDragStartX;
    double _mouseDragStartY;
    double _prevMouseX = 0;
    double _prevMouseY = 0;
    double _startMouseX = 0;
    double _startMouseY = 0;
    // Frame at which each held key went down, by key code and by character.
    std::unordered_map<uint32_t, int32_t> _keyCodeFrames;
    std::unordered_map<uint32_t, int32_t> _charFrames;
    // Active touches in the order they began, beside their ids in the same order.
    std::vector<TouchPoint> _touches;
    std::vector<int32_t> _touchIdList;
    V3 _touchScratch;
    V3 _pointerScratch;
};
