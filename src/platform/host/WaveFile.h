#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A sound clip read from the bytes of a WAV file, for hosts that play samples themselves (the
// web host's Web Audio): integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or in the
// extensible form, 1 to 8 channels, 3000 to 384000 samples a second. Samples come out as floats
// in [-1, 1], the channels of one frame side by side.
struct WaveFile {
    int32_t channels = 0;
    int32_t sampleRate = 0;
    std::vector<float> samples;

    int64_t frames() const { return channels == 0 ? 0 : static_cast<int64_t>(samples.size()) / channels; }

    // Raises PlatformError, saying what is wrong, for bytes that are no such WAV file. Chunks
    // the clip does not need are skipped; a data chunk cut short keeps the whole frames it has.
    static WaveFile decode(std::span<const uint8_t> file);
};

} // namespace platform
