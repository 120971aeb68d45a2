#pragma once

#include "orvik/math/V3.h"

#include <cstdint>

// One of the 42 circles of the play field: x and y its centre in play-field pixels (origin at the
// screen centre, y up), z 0, with its size animation and its eased touch state.
class PushPoint : public V3 {
public:
    // The roles by index: circles 36 to 38 are live, 39 to 41 the three just scored, which fade out.
    static constexpr int32_t POINT_COUNT = 42;
    static constexpr int32_t FIRST_LIVE = POINT_COUNT - 6;
    static constexpr int32_t FIRST_FADING = POINT_COUNT - 3;
    static constexpr int32_t LIVE_COUNT = 3;

    double animSpeed = 0;
    // 1 is the normal size of a live circle; never below 0.
    double animSize = 0;
    double animVel = 0;
    // Eased between 0 (free) and 1 (held).
    double activeState = 0;
    bool isTouched = true;

    // One frame of dt milliseconds: a damped spring toward targetSize, and the touch state eased
    // toward activeState (0 or 1). The spring term is added once per call whatever dt is.
    PushPoint& step(double dt, double targetSize, double activeState);

    // Position, and the size animation when `other` is a circle too; the touch state stays.
    V3& copy(const V3& other) override;
};
