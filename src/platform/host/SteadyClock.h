#pragma once

#include <chrono>

#include "platform/Clock.h"

namespace platform {

// SteadyClock implements the clock (platform/Clock.h) of a real device: a monotonic clock started
// with the object, and the system's wall clock. Dependencies: none.
class SteadyClock final : public Clock {
public:
    int64_t millisecondsSinceStart() const override;
    double wallClockMilliseconds() const override;
    // Milliseconds since start with their fraction, for the host's frame timing.
    double preciseMillisecondsSinceStart() const;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace platform
