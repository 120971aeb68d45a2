#pragma once

// RecordingSound implements sound (platform/Sound.h) for the headless host and tests: it checks
// that each clip is a RIFF WAVE file, keeps the order of the clips played, and plays nothing.
// Dependencies: none.

#include <cstddef>
#include <vector>

#include "platform/Sound.h"

namespace platform {

class RecordingSound final : public Sound {
public:
    // Room for the clips of a long run, so that playing one allocates nothing per frame.
    static constexpr std::size_t PLAYS_RESERVED = 4096;

    RecordingSound() { _played.reserve(PLAYS_RESERVED); }
    SoundClip load(std::span<const uint8_t> wavFile) override;
    void play(SoundClip clip) override;
    bool mixWithOtherAudio() const override { return _mix; }
    void setMixWithOtherAudio(bool mix) override { _mix = mix; }

    // Clip ids in the order they were played.
    const std::vector<int32_t>& played() const { return _played; }

private:
    int32_t _clips = 0;
    bool _mix = false;
    std::vector<int32_t> _played;
};

} // namespace platform
