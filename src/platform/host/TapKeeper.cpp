/*
 * Sorts touch ends by whether a frame has passed since their begin. A begin is noted until the
 * next frame; an end that finds its begin still noted is queued, and frameDelivered empties both
 * lists after the tick.
 */
#include "platform/host/TapKeeper.h"

#include <algorithm>

namespace platform {

TapKeeper::TapKeeper(Stage& stage) : _stage(stage) {
    _begunSinceFrame.reserve(FINGERS);
    _heldEnds.reserve(FINGERS);
}

void TapKeeper::begin(const TouchEvent& event) {
    releaseHeld(event.touchPointID);
    _begunSinceFrame.push_back(event.touchPointID);
    _stage.deliverTouchBegin(event);
}

void TapKeeper::move(const TouchEvent& event) { _stage.deliverTouchMove(event); }

void TapKeeper::end(const TouchEvent& event) {
    const auto begun = std::find(_begunSinceFrame.begin(), _begunSinceFrame.end(), event.touchPointID);
    if (begun == _begunSinceFrame.end()) {
        _stage.deliverTouchEnd(event);
        return;
    }
    _begunSinceFrame.erase(begun);
    _heldEnds.push_back(event);
}

void TapKeeper::frameDelivered() {
    _begunSinceFrame.clear();
    for (const TouchEvent& held : _heldEnds) {
        _stage.deliverTouchEnd(held);
    }
    _heldEnds.clear();
}

void TapKeeper::releaseHeld(int32_t id) {
    const auto held = std::find_if(_heldEnds.begin(), _heldEnds.end(),
                                   [id](const TouchEvent& event) { return event.touchPointID == id; });
    if (held == _heldEnds.end()) {
        return;
    }
    // Copied first, because the erase invalidates the iterator, and erased before the delivery, so
    // the end is no longer queued while the stage handles it.
    const TouchEvent end = *held;
    _heldEnds.erase(held);
    _stage.deliverTouchEnd(end);
}

} // namespace platform
