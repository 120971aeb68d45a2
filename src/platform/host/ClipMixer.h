#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/host/WaveFile.h"

namespace platform {

// Mixes short sound clips, several at once, into one interleaved stereo stream of floats at one
// sample rate: what a host whose audio device asks for samples plays (SdlSound). Clips are
// converted once when added (mono to both sides, only the first two channels of more, linear
// resampling). A clip started while all voices play is dropped. Allocates nothing after the clips
// are added.
class ClipMixer {
public:
    static constexpr int32_t VOICES = 16;
    static constexpr int32_t CHANNELS = 2;

    explicit ClipMixer(int32_t sampleRate) : _sampleRate(sampleRate) {}

    // The index of the clip from now on.
    int32_t add(const WaveFile& wave);
    std::size_t clipCount() const { return _clips.size(); }
    // Starts the clip from its beginning on a free voice; false when every voice plays.
    bool play(int32_t clip);
    int32_t playing() const;

    // Fills out (frames × 2 samples) with the sum of the playing clips, clamped to [-1, 1], and
    // moves them on; a clip that ends frees its voice.
    void mix(std::span<float> out);

private:
    struct Voice {
        int32_t clip = -1;
        std::size_t position = 0;
    };

    int32_t _sampleRate;
    std::vector<std::vector<float>> _clips;
    std::array<Voice, VOICES> _voices{};
};

} // namespace platform
