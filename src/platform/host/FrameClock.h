#pragma once

#include <cmath>
#include <cstdint>

#include "platform/Clock.h"

namespace platform {

// A clock that stands still between frames: it takes the source's time when the host latches
// it before a frame tick, so that everything a frame and the events before the next one read
// is one time, which a recorded session can give back exactly. The wall clock runs from a
// whole-millisecond start with it. Dependencies: none.
class FrameClock final : public Clock {
public:
    explicit FrameClock(const Clock& source)
        : _source(source),
          _wallClockStart(std::llround(source.wallClockMilliseconds()) - source.millisecondsSinceStart()) {}

    void latch() { _now = _source.millisecondsSinceStart(); }
    int64_t millisecondsSinceStart() const override { return _now; }
    double wallClockMilliseconds() const override { return static_cast<double>(_wallClockStart + _now); }
    // The wall-clock time when the clock stood at 0.
    int64_t wallClockStart() const { return _wallClockStart; }

private:
    const Clock& _source;
    int64_t _wallClockStart;
    int64_t _now = 0;
};

} // namespace platform
