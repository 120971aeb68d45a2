#pragma once

#include <cstdint>

#include "platform/host/TapKeeper.h"
#include "platform/host/TouchIds.h"

namespace platform {

// Lets a computer without a touch screen play a multi-finger game: the left mouse button is
// one finger that follows the pointer, and each of the keys Z and X holds one more finger at
// the pointer position where the key went down, until the key is released. The fingers reach
// the stage as touch events (through the host's TapKeeper), with ids from the same TouchIds as
// real fingers.
class FingerEmulation {
public:
    // The device number of emulated fingers in TouchIds; real touch devices never use it.
    static constexpr uint64_t EMULATED_DEVICE = ~uint64_t{0} - 1;

    FingerEmulation(TapKeeper& touches, TouchIds& touchIds) : _touches(touches), _touchIds(touchIds) {}

    // Left button, at the pointer position.
    void buttonDown(double x, double y);
    void buttonUp(double x, double y);
    void pointerMoved(double x, double y);
    // Whether the key holds a finger (Z, X); the key's own events go on as usual either way.
    // Key repeats change nothing.
    bool keyDown(uint32_t keyCode);
    bool keyUp(uint32_t keyCode);
    // Lifts every emulated finger, for when the window loses the input focus and the releases
    // would never arrive.
    void liftAll();

private:
    enum Finger : uint64_t { Mouse, KeyZ, KeyX, Count };
    static bool fingerOfKey(uint32_t keyCode, Finger& finger);
    void land(Finger finger, double x, double y);
    void lift(Finger finger, double x, double y);

    TapKeeper& _touches;
    TouchIds& _touchIds;
    double _fingerX[Count] = {};
    double _fingerY[Count] = {};
};

} // namespace platform
