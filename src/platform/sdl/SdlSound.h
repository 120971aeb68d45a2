#pragma once

// SdlSound implements sound (platform/Sound.h) with SDL2_mixer: WAV clips decoded once and
// played on 16 mixing channels, so several play at once (a clip beyond 16 at once is dropped).
// Without an audio device it runs silently, saying so in one line of debug output only when
// asked to (a player without speakers needs no message; the audio libraries' own messages are
// silenced while the device opens): clips are still checked, nothing fails. The ambient flag sets SDL's audio category (used on iOS); the desktop
// has no such mode. Dependencies: SDL2, SDL2_mixer.

#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "platform/DebugOutput.h"
#include "platform/Sound.h"

namespace platform {

class SdlSound final : public Sound {
public:
    static constexpr int CHANNELS = 16;

    // sayMissingDevice: one debug line when no audio device opens.
    explicit SdlSound(DebugOutput& debugOutput, bool sayMissingDevice = false);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    SoundClip load(std::span<const uint8_t> wavFile) override;
    void play(SoundClip clip) override;
    bool mixWithOtherAudio() const override { return _mix; }
    void setMixWithOtherAudio(bool mix) override;

    bool audible() const { return _open; }

private:
    // Opens the audio device, with the audio libraries' own messages silenced.
    bool open();

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    DebugOutput& _debugOutput;
    bool _subsystem = false;
    bool _open = false;
    bool _mix = false;
    // One entry per clip; empty while silent.
    std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> _clips;
};

}  // namespace platform
