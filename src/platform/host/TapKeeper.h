#pragma once

#include <cstdint>
#include <vector>

#include "platform/Stage.h"

namespace platform {

// The way a host's touches reach the stage, so that a quick tap is never lost: a touch that
// begins and ends between two frame ticks stays down for the next frame, and its end arrives
// right after that frame, so that exactly one frame sees it down and the one after sees it ended.
// Every other touch event passes at once. The host calls frameDelivered after each tick.
class TapKeeper {
public:
    explicit TapKeeper(Stage& stage);

    Stage& stage() { return _stage; }
    void begin(const TouchEvent& event);
    void move(const TouchEvent& event);
    void end(const TouchEvent& event);
    // The ends held back for the frame just delivered arrive now.
    void frameDelivered();

private:
    // Ten fingers fit without growing.
    static constexpr std::size_t FINGERS = 10;

    // A new touch with the id of a held end: that end comes first.
    void releaseHeld(int32_t id);

    Stage& _stage;
    std::vector<int32_t> _begunSinceFrame;
    std::vector<TouchEvent> _heldEnds;
};

} // namespace platform
