/*
 * Composes each sound as one chain: an empty clip of fixed length, one or more strikes, a fade and
 * a final scaling to a common peak. Strike amplitudes therefore set only the balance between
 * notes, not the final loudness.
 */
#include "SoundSynth.h"

#include "Timbre.h"

namespace {

// Equal-tempered pitches in Hz, with A4 at 440; each octave doubles, so C6 is four times C4.
constexpr double C3 = 130.81;
constexpr double C4 = 261.63;
constexpr double E_FLAT_4 = 311.13;
constexpr double G4 = 392.00;
constexpr double C6 = 1046.50;
constexpr double E6 = 1318.51;
constexpr double G6 = 1567.98;

// Peaks below full scale: the points sound often and stay a little softer than the bell and
// the end of the game.
constexpr double POINT_PEAK = 0.7;
constexpr double EVENT_PEAK = 0.85;

} // namespace

std::vector<SoundSynth::Sound> SoundSynth::all() {
    return {{"score.wav", score()},
            {"score-quick.wav", scoreQuick()},
            {"bonus.wav", bonus()},
            {"gameover.wav", gameOver()}};
}

Clip SoundSynth::score() {
    // The chain yields a reference to a temporary, which is copied into the result before the
    // temporary is destroyed.
    return Clip(SAMPLE_RATE, 0.45).strike(Timbre::xylophone(), C6, 0, 1).fadeOut(0.08).normalise(POINT_PEAK);
}

Clip SoundSynth::scoreQuick() {
    return Clip(SAMPLE_RATE, 0.38).strike(Timbre::xylophone(), G6, 0, 1).fadeOut(0.08).normalise(POINT_PEAK);
}

Clip SoundSynth::bonus() {
    return Clip(SAMPLE_RATE, 1.3).strike(Timbre::bell(), E6, 0, 1).fadeOut(0.25).normalise(EVENT_PEAK);
}

Clip SoundSynth::gameOver() {
    // The last two notes start together at 0.44 s, the low one at little more than half the
    // other's strength.
    return Clip(SAMPLE_RATE, 1.6)
        .strike(Timbre::marimba(), G4, 0, 1)
        .strike(Timbre::marimba(), E_FLAT_4, 0.22, 1)
        .strike(Timbre::marimba(), C4, 0.44, 1.1)
        .strike(Timbre::marimba(), C3, 0.44, 0.6)
        .fadeOut(0.3)
        .normalise(EVENT_PEAK);
}
