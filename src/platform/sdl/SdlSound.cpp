/*
 * Opens one audio device whose callback pulls float samples from the clip mixer, while load, play
 * and playing reach the same mixer under the device lock. A device id of 0 stands for silence:
 * clips are still decoded and their ids checked, but none is started.
 */
#include "platform/sdl/SdlSound.h"

#include <span>
#include <string>

#include "platform/PlatformError.h"
#include "platform/host/WaveFile.h"
#include "platform/sdl/QuietStandardError.h"

namespace platform {
namespace {

constexpr Uint16 DEVICE_SAMPLES = 1024;

} // namespace

// The callback may run before this constructor returns; the mixer is ready by then, since members
// are initialised before the body.
SdlSound::SdlSound(DebugOutput& debugOutput, bool sayMissingDevice) : _debugOutput(debugOutput) {
    if (!open()) {
        if (sayMissingDevice) {
            _debugOutput.writeLine("no audio device (" + std::string(SDL_GetError()) +
                                   "): the game plays without sound");
        }
    }
}

bool SdlSound::open() {
    const QuietStandardError quiet;
    // Remembered apart from the device: the subsystem can start although no device opens, and the
    // destructor must then still quit it.
    _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!_subsystem) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = ClipMixer::CHANNELS;
    wanted.samples = DEVICE_SAMPLES;
    wanted.callback = fill;
    wanted.userdata = this;
    // SDL converts from this format to whatever the device takes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device != 0) {
        // SDL opens a device paused; without this call the callback would never run.
        SDL_PauseAudioDevice(_device, 0);
    }
    return _device != 0;
}

SdlSound::~SdlSound() {
    // Closing the device ends the callbacks, so it comes before the mixer is destroyed with the
    // other members.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlSound::fill(void* self, Uint8* stream, int length) {
    // The length counts bytes: 4096 bytes are 1024 floats, all channels together.
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(length) / sizeof(float));
    static_cast<SdlSound*>(self)->_mixer.mix(out);
}

SoundClip SdlSound::load(std::span<const uint8_t> wavFile) {
    // Decoded before the lock is taken, so that a long clip does not hold up the callback.
    const WaveFile wave = WaveFile::decode(wavFile);
    const Locked locked(_device);
    return SoundClip{_mixer.add(wave)};
}

void SdlSound::play(SoundClip clip) {
    // Checked before the device is looked at, so a wrong id raises the error on a silent machine
    // too.
    if (clip.id < 0 || static_cast<std::size_t>(clip.id) >= _mixer.clipCount()) {
        throw PlatformError("unknown sound clip " + std::to_string(clip.id));
    }
    if (_device != 0) {
        const Locked locked(_device);
        _mixer.play(clip.id);
    }
}

int32_t SdlSound::playing() {
    const Locked locked(_device);
    return _mixer.playing();
}

void SdlSound::setMixWithOtherAudio(bool mix) {
    _mix = mix;
    SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, mix ? "ambient" : "soloambient");
}

} // namespace platform
