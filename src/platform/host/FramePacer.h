#pragma once

namespace platform {

// Holds the frame ticks of a host to the stage's frame rate, whether its display calls back at
// its own rate (a browser's requestAnimationFrame at 60 or 120 Hz) or it waits for the next tick
// itself (the desktop host): a callback becomes a tick when the next tick is due, give or take a
// little jitter of the display. Ticks keep their cadence; after a stall of more than one period
// (a hidden page) they start again from the callback's time instead of catching up in a burst; a
// higher rate takes effect at once.
class FramePacer {
public:
    // Early by up to this much still counts as on time: the display's callbacks wobble.
    static constexpr double SLACK_MILLISECONDS = 3;

    // Whether the callback at `now` (ms) is a tick at `framesPerSecond`; the first always is.
    bool due(double now, double framesPerSecond);
    // How long (ms) from `now` until the next tick's time at `framesPerSecond`; 0 once it has come.
    double millisecondsUntilDue(double now, double framesPerSecond) const;

private:
    // The time of the next tick; a higher rate brings it within one of its periods from `now`.
    double nextTick(double now, double period) const;

    double _next = 0;
    bool _started = false;
};

} // namespace platform
