/*
 * Turns mouse and key input into touches, with each finger numbered under one emulated device.
 * TouchIds records which fingers are down, and land() and lift() ask it first, so a repeated press
 * or a release without a press sends nothing. The stored positions serve the lifts that come
 * without one: key releases and liftAll().
 */
#include "platform/host/FingerEmulation.h"

#include "platform/KeyCodes.h"

namespace platform {

bool FingerEmulation::fingerOfKey(uint32_t keyCode, Finger& finger) {
    if (keyCode == KeyCodes::Z) {
        finger = KeyZ;
        return true;
    }
    if (keyCode == KeyCodes::X) {
        finger = KeyX;
        return true;
    }
    return false;
}

void FingerEmulation::land(Finger finger, double x, double y) {
    if (_touchIds.find(EMULATED_DEVICE, finger)) {
        return;
    }
    _fingerX[finger] = x;
    _fingerY[finger] = y;
    _touches.begin(TouchEvent{_touchIds.begin(EMULATED_DEVICE, finger), x, y});
}

void FingerEmulation::lift(Finger finger, double x, double y) {
    if (const auto id = _touchIds.end(EMULATED_DEVICE, finger)) {
        _touches.end(TouchEvent{*id, x, y});
    }
}

void FingerEmulation::buttonDown(double x, double y) { land(Mouse, x, y); }

void FingerEmulation::buttonUp(double x, double y) { lift(Mouse, x, y); }

// Movement with the button up finds no id and is dropped; fingers held by keys stay where they
// landed.
void FingerEmulation::pointerMoved(double x, double y) {
    if (const auto id = _touchIds.find(EMULATED_DEVICE, Mouse)) {
        _fingerX[Mouse] = x;
        _fingerY[Mouse] = y;
        _touches.move(TouchEvent{*id, x, y});
    }
}

bool FingerEmulation::keyDown(uint32_t keyCode) {
    Finger finger{};
    if (!fingerOfKey(keyCode, finger)) {
        return false;
    }
    // A key event carries no position, so the stage's mouse position stands in for it.
    land(finger, _touches.stage().mouseX(), _touches.stage().mouseY());
    return true;
}

bool FingerEmulation::keyUp(uint32_t keyCode) {
    Finger finger{};
    if (!fingerOfKey(keyCode, finger)) {
        return false;
    }
    // The finger lifts where it landed, even if the pointer has moved on since.
    lift(finger, _fingerX[finger], _fingerY[finger]);
    return true;
}

void FingerEmulation::liftAll() {
    for (const Finger finger : {Mouse, KeyZ, KeyX}) {
        lift(finger, _fingerX[finger], _fingerY[finger]);
    }
}

} // namespace platform
