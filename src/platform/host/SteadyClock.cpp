/*
 * Both since-start readings subtract one monotonic start point, the first cut to whole
 * milliseconds, the second keeping the fraction. The wall clock is read separately and can jump
 * when the system time is set.
 */
#include "platform/host/SteadyClock.h"

namespace platform {

int64_t SteadyClock::millisecondsSinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start)
        .count();
}

double SteadyClock::preciseMillisecondsSinceStart() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
}

double SteadyClock::wallClockMilliseconds() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

} // namespace platform
