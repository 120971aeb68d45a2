#pragma once

#include "platform/DebugOutput.h"
#include "platform/Sound.h"

namespace platform {

// WebSound implements sound (platform/Sound.h) with the page's Web Audio: each clip is read
// from its WAV bytes (WaveFile) and kept as samples; the audio context is made at the first
// touch, click or key press, as browsers allow audio only after one, and a clip plays on a
// buffer source of its own, so clips play alongside each other. Until then, and in a browser
// without Web Audio, play() does nothing. Browsers have no ambient mode: the flag is kept and
// changes nothing. Dependencies: Emscripten.
class WebSound final : public Sound {
public:
    explicit WebSound(DebugOutput& debugOutput);

    SoundClip load(std::span<const uint8_t> wavFile) override;
    void play(SoundClip clip) override;
    bool mixWithOtherAudio() const override { return _mix; }
    void setMixWithOtherAudio(bool mix) override { _mix = mix; }

private:
    int32_t _clips = 0;
    bool _mix = false;
};

} // namespace platform
