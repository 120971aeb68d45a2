#pragma once

#include <cstdint>

namespace platform {

// The time source of the device facts.
class Clock {
public:
    virtual ~Clock() = default;
    // Whole milliseconds since the application started.
    virtual int64_t millisecondsSinceStart() const = 0;
    // Wall-clock time in milliseconds since the Unix epoch (UTC).
    virtual double wallClockMilliseconds() const = 0;
};

} // namespace platform
