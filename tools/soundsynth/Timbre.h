#pragma once

#include <vector>

// An instrument as a sum of decaying sine partials (modal synthesis): struck bars and bells
// ring at a few fixed frequency ratios, each mode dying away at its own rate.
class Timbre {
public:
    struct Partial {
        double ratio;      // frequency as a multiple of the note's
        double amplitude;  // at the strike
        double decay;      // seconds for the amplitude to fall by e
        double detune = 0; // Hz added, for the slow beating of near-twin modes
    };

    // A xylophone bar: the second mode tuned to three times the fundamental, short ring.
    static Timbre xylophone();
    // A marimba bar: the second mode at four times the fundamental, rounder and longer.
    static Timbre marimba();
    // A small bell: hum, prime, minor third, fifth, nominal and the inharmonic upper modes.
    static Timbre bell();

    const std::vector<Partial>& partials() const { return _partials; }

private:
    explicit Timbre(std::vector<Partial> partials) : _partials(std::move(partials)) {}

    std::vector<Partial> _partials;
};
