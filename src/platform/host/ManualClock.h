#pragma once

// ManualClock implements the clock (platform/Clock.h) for the hosts and tests: time
// stands still until it is advanced, and the wall clock runs from a fixed start with it.
// Dependencies: none.

#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class ManualClock final : public Clock {
public:
    // 2023-11-14 22:13:20 UTC: a fixed, plausible wall-clock start.
    static constexpr double DEFAULT_WALL_CLOCK_START = 1.7e12;

    explicit ManualClock(double wallClockStart = DEFAULT_WALL_CLOCK_START)
        : _wallClockStart(wallClockStart) {}

    int64_t millisecondsSinceStart() const override { return _now; }
    double wallClockMilliseconds() const override { return _wallClockStart + static_cast<double>(_now); }
    void advance(int64_t milliseconds) { _now += milliseconds; }

private:
    double _wallClockStart;
    int64_t _now = 0;
};

} // namespace platform
