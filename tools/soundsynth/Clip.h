#pragma once

#include "Timbre.h"

#include <cstdint>
#include <vector>

// A mono sound being made, as reals at a fixed sample rate.
class Clip {
public:
    Clip(int32_t sampleRate, double seconds);

    // Adds a struck note: the timbre's partials at multiples of `frequency` from `start`
    // seconds on, each rising over ATTACK_SECONDS so that the strike does not click, partials
    // at or above the Nyquist frequency left out.
    Clip& strike(const Timbre& timbre, double frequency, double start, double amplitude);
    // Brings the last `seconds` down to exact silence along a half cosine.
    Clip& fadeOut(double seconds);
    // Scales the clip so that its largest magnitude is `peak` (of full scale 1).
    Clip& normalise(double peak);

    int32_t sampleRate() const { return _sampleRate; }
    const std::vector<double>& samples() const { return _samples; }

    static constexpr double ATTACK_SECONDS = 0.0015;

private:
    int32_t _sampleRate;
    std::vector<double> _samples;
};
