#include "platform/host/FramePacer.h"

namespace platform {

bool FramePacer::due(double now, double framesPerSecond)
{
    const double period = 1000 / framesPerSecond;
    if (_next > now + period) {
        _next = now + period;  // the rate went up: the next tick comes within the new period
    }
    if (_started && now + SLACK_MILLISECONDS < _next) {
        return false;
    }
    _next = !_started || now - _next > period ? now + period : _next + period;
    _started = true;
    return true;
}

}  // namespace platform
