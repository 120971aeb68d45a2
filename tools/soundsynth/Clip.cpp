/*
 * Builds a sound by adding decaying sine waves into one buffer whose length is fixed at
 * construction. Strikes add to what is there, so notes may overlap in any order. Each step returns
 * the clip itself for chaining. Normalising belongs last, since a later strike or fade could
 * change the peak it has set.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Clip::Clip(int32_t sampleRate, double seconds)
    : _sampleRate(sampleRate), _samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0) {}

Clip& Clip::strike(const Timbre& timbre, double frequency, double start, double amplitude) {
    // A start beyond the clip's end adds nothing, and a note still ringing at the end is cut off
    // there.
    const auto first = static_cast<std::size_t>(std::lround(start * _sampleRate));
    const double attack = ATTACK_SECONDS * _sampleRate;
    for (const Timbre::Partial& partial : timbre.partials()) {
        const double hz = frequency * partial.ratio + partial.detune;
        // Sampled at this rate, such a partial would fold back to a false lower pitch.
        if (hz >= _sampleRate / 2.0) {
            continue;
        }
        const double step = 2 * std::numbers::pi * hz / _sampleRate;
        // The factor per sample that leaves 1/e of the amplitude after `decay` seconds;
        // multiplying by it repeatedly saves an exponential for each sample.
        const double fall = std::exp(-1.0 / (partial.decay * _sampleRate));
        double envelope = amplitude * partial.amplitude;
        for (std::size_t i = first; i < _samples.size(); ++i) {
            const double n = static_cast<double>(i - first);
            // At 22050 samples a second the rise lasts about 33 samples, starting from 0. The
            // decay already runs during it.
            const double rise = n < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * n / attack) : 1;
            _samples[i] += envelope * rise * std::sin(step * n);
            envelope *= fall;
        }
    }
    return *this;
}

Clip& Clip::fadeOut(double seconds) {
    const auto length =
        std::min(_samples.size(), static_cast<std::size_t>(std::lround(seconds * _sampleRate)));
    const std::size_t start = _samples.size() - length;
    for (std::size_t k = 0; k < length; ++k) {
        // From 1 at the fade's first sample to exactly 0 at the clip's last.
        const double t = length > 1 ? static_cast<double>(k) / static_cast<double>(length - 1) : 1;
        _samples[start + k] *= 0.5 + 0.5 * std::cos(std::numbers::pi * t);
    }
    return *this;
}

Clip& Clip::normalise(double peak) {
    double largest = 0;
    for (const double s : _samples) {
        largest = std::max(largest, std::abs(s));
    }
    // A silent clip stays as it is, since there is no peak to divide by.
    if (largest > 0) {
        for (double& s : _samples) {
            s *= peak / largest;
        }
    }
    return *this;
}
