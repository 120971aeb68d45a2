/*
 * Measures a finished clip and prints the result as text, without changing the clip. The peak and
 * the loudness come straight from the samples, the latter as the root mean square of consecutive
 * windows. For the pitches, the opening samples are transformed into a spectrum, its local maxima
 * are collected and sorted by strength, and the first few are printed relative to the strongest.
 */
#include "ClipReport.h"

#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <iomanip>
#include <numbers>
#include <vector>

namespace {

constexpr double ENVELOPE_STEP_SECONDS = 0.05;
// At 22050 samples a second this covers about 0.19 s, with bins about 5.4 Hz apart.
constexpr std::size_t SPECTRUM_SAMPLES = 4096;
constexpr std::size_t STRONGEST = 4;

// Exact silence has no logarithm and is shown as -120. A level of 0.5 gives about -6.
double decibels(double level) { return level > 0 ? 20 * std::log10(level) : -120; }

// Magnitudes of a Hann-windowed DFT over the first samples, one per bin up to Nyquist.
std::vector<double> spectrum(const std::vector<double>& samples) {
    const std::size_t n = std::min(SPECTRUM_SAMPLES, samples.size());
    const auto length = static_cast<double>(n);
    std::vector<double> magnitudes(n / 2, 0.0);
    for (std::size_t k = 0; k < magnitudes.size(); ++k) {
        std::complex<double> sum;
        for (std::size_t i = 0; i < n; ++i) {
            const auto at = static_cast<double>(i);
            // The window fades both ends to zero, so that cutting the sound off does not smear
            // each partial over distant bins.
            const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * at / (length - 1));
            // Whole turns are removed in integers, which keeps the angle small and precise even
            // for large k * i.
            const double turn = static_cast<double>(k * i % n) / length;
            sum += samples[i] * window * std::polar(1.0, -2 * std::numbers::pi * turn);
        }
        magnitudes[k] = std::abs(sum);
    }
    return magnitudes;
}

} // namespace

void ClipReport::print(std::ostream& out, const Clip& clip) {
    const std::vector<double>& samples = clip.samples();
    const double rate = clip.sampleRate();
    double peak = 0;
    for (const double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    out << std::fixed << std::setprecision(3) << "  " << static_cast<double>(samples.size()) / rate
        << " s, peak " << std::setprecision(1) << decibels(peak) << " dBFS, first sample "
        << WavFile::toSample(samples.front()) << ", last " << WavFile::toSample(samples.back())
        << "\n  loudness (dBFS, every 50 ms):";
    // Truncated to whole samples: 1102 at a rate of 22050. The last window may be shorter, so its
    // energy is divided by its own length.
    const auto step = static_cast<std::size_t>(ENVELOPE_STEP_SECONDS * rate);
    for (std::size_t start = 0; start < samples.size(); start += step) {
        const std::size_t end = std::min(samples.size(), start + step);
        double energy = 0;
        for (std::size_t i = start; i < end; ++i) {
            energy += samples[i] * samples[i];
        }
        out << " " << std::setprecision(0) << decibels(std::sqrt(energy / static_cast<double>(end - start)));
    }
    const std::vector<double> magnitudes = spectrum(samples);
    std::vector<std::size_t> peaks;
    for (std::size_t k = 1; k + 1 < magnitudes.size(); ++k) {
        // The uneven comparison counts two equal neighbouring bins as one peak, at the lower bin.
        // The loop bounds leave out the first and last bins, which lack a neighbour.
        if (magnitudes[k] > magnitudes[k - 1] && magnitudes[k] >= magnitudes[k + 1]) {
            peaks.push_back(k);
        }
    }
    std::sort(peaks.begin(), peaks.end(),
              [&](std::size_t a, std::size_t b) { return magnitudes[a] > magnitudes[b]; });
    out << "\n  strongest at the start (Hz, dB below the first):";
    // The spectrum holds half as many bins as samples were transformed, so doubling its size
    // recovers the transform's length.
    const double binHz = rate / static_cast<double>(2 * magnitudes.size());
    for (std::size_t i = 0; i < std::min(STRONGEST, peaks.size()); ++i) {
        // The strongest peak is its own reference and shows 0. With no peaks the loop does not
        // run, so peaks[0] is not read.
        out << " " << std::setprecision(0) << static_cast<double>(peaks[i]) * binHz << " ("
            << decibels(magnitudes[peaks[i]] / magnitudes[peaks[0]]) << ")";
    }
    out << "\n";
}
