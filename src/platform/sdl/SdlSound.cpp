#include "platform/sdl/SdlSound.h"

#include <SDL.h>

#include <limits>
#include <string>

#include "platform/PlatformError.h"
#include "platform/sdl/QuietStandardError.h"

namespace platform {
namespace {

SDL_RWops* readerOf(std::span<const uint8_t> file)
{
    if (file.empty() || file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw PlatformError("sound clip is empty or too large");
    }
    SDL_RWops* reader = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!reader) {
        throw PlatformError(std::string("sound clip cannot be read: ") + SDL_GetError());
    }
    return reader;
}

// Decodes the clip with SDL alone, for when no mixer runs.
void checkWave(std::span<const uint8_t> file)
{
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(readerOf(file), 1, &spec, &samples, &length)) {
        throw PlatformError(std::string("sound clip is not a WAV file: ") + SDL_GetError());
    }
    SDL_FreeWAV(samples);
}

}  // namespace

SdlSound::SdlSound(DebugOutput& debugOutput, bool sayMissingDevice) : _debugOutput(debugOutput)
{
    if (!open()) {
        if (sayMissingDevice) {
            _debugOutput.writeLine("no audio device (" + std::string(SDL_GetError()) + "): the game plays without sound");
        }
        return;
    }
    Mix_AllocateChannels(CHANNELS);
}

bool SdlSound::open()
{
    const QuietStandardError quiet;
    _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    _open = _subsystem && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    return _open;
}

SdlSound::~SdlSound()
{
    _clips.clear();
    if (_open) {
        Mix_CloseAudio();
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SoundClip SdlSound::load(std::span<const uint8_t> wavFile)
{
    if (!_open) {
        checkWave(wavFile);
        _clips.emplace_back();
    } else {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(readerOf(wavFile), 1);
        if (!chunk) {
            throw PlatformError(std::string("sound clip is not a WAV file: ") + Mix_GetError());
        }
        _clips.emplace_back(chunk);
    }
    return SoundClip{static_cast<int32_t>(_clips.size() - 1)};
}

void SdlSound::play(SoundClip clip)
{
    if (clip.id < 0 || static_cast<std::size_t>(clip.id) >= _clips.size()) {
        throw PlatformError("unknown sound clip " + std::to_string(clip.id));
    }
    if (Mix_Chunk* chunk = _clips[static_cast<std::size_t>(clip.id)].get()) {
        Mix_PlayChannel(-1, chunk, 0);
    }
}

void SdlSound::setMixWithOtherAudio(bool mix)
{
    _mix = mix;
    SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, mix ? "ambient" : "soloambient");
}

}  // namespace platform
