#pragma once

// SdlSound implements sound (platform/Sound.h) with SDL's own audio: WAV clips decoded once
// (WaveFile) and mixed on 16 voices (ClipMixer) in the audio device's callback, so several play at
// once (a clip beyond 16 at once is dropped). The callback runs on SDL's audio thread; the device
// lock guards the mixer. Without an audio device (or with SDL's dummy driver) it runs silently,
// saying so in one line of debug output only when asked to (a player without speakers needs no
// message; the audio libraries' own messages are silenced while the device opens): clips are
// still checked, nothing fails. The ambient flag sets SDL's audio category (used on iOS); the
// desktop has no such mode. Dependencies: SDL2.

#include <SDL.h>

#include "platform/DebugOutput.h"
#include "platform/Sound.h"
#include "platform/host/ClipMixer.h"

namespace platform {

class SdlSound final : public Sound {
public:
    static constexpr int32_t CHANNELS = ClipMixer::VOICES;
    static constexpr int32_t SAMPLE_RATE = 44100;

    // sayMissingDevice: one debug line when no audio device opens.
    explicit SdlSound(DebugOutput& debugOutput, bool sayMissingDevice = false);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    SoundClip load(std::span<const uint8_t> wavFile) override;
    void play(SoundClip clip) override;
    bool mixWithOtherAudio() const override { return _mix; }
    void setMixWithOtherAudio(bool mix) override;

    bool audible() const { return _device != 0; }
    // Clips sounding now; 0 while silent.
    int32_t playing();

private:
    // Opens the audio device, with the audio libraries' own messages silenced.
    bool open();
    static void fill(void* self, Uint8* stream, int length);

    // Holds the audio callback off while it lives; does nothing without a device.
    class Locked {
    public:
        explicit Locked(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
        ~Locked() { SDL_UnlockAudioDevice(_device); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        SDL_AudioDeviceID _device;
    };

    DebugOutput& _debugOutput;
    bool _subsystem = false;
    SDL_AudioDeviceID _device = 0;
    bool _mix = false;
    ClipMixer _mixer{SAMPLE_RATE};
};

} // namespace platform
