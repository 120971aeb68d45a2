/*
 * Keeps the time of the next tick and moves it on by whole periods, so that small delays do not
 * add up.
 */
#include "platform/host/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::nextTick(double now, double period) const { return std::min(_next, now + period); }

bool FramePacer::due(double now, double framesPerSecond) {
    const double period = 1000 / framesPerSecond;
    _next = nextTick(now, period);
    if (_started && now + SLACK_MILLISECONDS < _next) {
        return false;
    }
    // With a period of 16, a tick due at 100 but called at 105 sets the next to 116; called at
    // 120, it sets 136.
    _next = !_started || now - _next > period ? now + period : _next + period;
    _started = true;
    return true;
}

double FramePacer::millisecondsUntilDue(double now, double framesPerSecond) const {
    if (!_started) {
        return 0;
    }
    return std::max(0.0, nextTick(now, 1000 / framesPerSecond) - now);
}

} // namespace platform
