/*
 * Converts an added wave once into interleaved stereo at the mixer's own rate, so that mixing
 * later is plain addition. A voice is a clip index with a position counted in samples, not frames,
 * and index -1 marks it free. play() claims the first free voice; mix() adds its samples, moves it
 * on and frees it at the clip's end.
 */
#include "platform/host/ClipMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

int32_t ClipMixer::add(const WaveFile& wave) {
    const int64_t sourceFrames = wave.frames();
    // Source frames per output frame: a 22050 Hz wave in a 44100 Hz mixer gives 0.5, so 100 source
    // frames become 200.
    const double step = static_cast<double>(wave.sampleRate) / _sampleRate;
    const auto frames =
        sourceFrames == 0 ? 0 : static_cast<std::size_t>(std::ceil(static_cast<double>(sourceFrames) / step));
    std::vector<float>& clip = _clips.emplace_back(frames * CHANNELS);
    // Beyond the last source frame the last one is held, because interpolation near the end asks
    // for before + 1. A mono wave answers with channel 0 for both sides.
    const auto sample = [&](int64_t frame, int32_t side) {
        const int32_t channel = std::min(side, wave.channels - 1);
        return wave
            .samples[static_cast<std::size_t>(std::min(frame, sourceFrames - 1) * wave.channels + channel)];
    };
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double at = static_cast<double>(frame) * step;
        const auto before = static_cast<int64_t>(at);
        const auto weight = static_cast<float>(at - static_cast<double>(before));
        for (int32_t side = 0; side < CHANNELS; ++side) {
            clip[frame * CHANNELS + side] =
                sample(before, side) * (1 - weight) + sample(before + 1, side) * weight;
        }
    }
    return static_cast<int32_t>(_clips.size() - 1);
}

bool ClipMixer::play(int32_t clip) {
    const auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip < 0; });
    if (free == _voices.end()) {
        return false;
    }
    *free = Voice{clip, 0};
    return true;
}

int32_t ClipMixer::playing() const {
    return static_cast<int32_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip >= 0; }));
}

void ClipMixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : _voices) {
        if (voice.clip < 0) {
            continue;
        }
        const std::vector<float>& clip = _clips[static_cast<std::size_t>(voice.clip)];
        const std::size_t count = std::min(out.size(), clip.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += clip[voice.position + i];
        }
        voice.position += count;
        if (voice.position == clip.size()) {
            voice = Voice{};
        }
    }
    // The clamp waits for the full sum: 0.8 + 0.7 - 0.6 gives 0.9, while clamping after each voice
    // would give 0.4.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

} // namespace platform
