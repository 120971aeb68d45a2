/*
 * Hands out clip ids that count up from 0 and adds an id to a list when its clip is played; the
 * file's bytes are checked in load() and not kept, so a clip is no more than its number.
 */
#include "platform/headless/RecordingSound.h"

#include <algorithm>

#include "platform/PlatformError.h"

namespace platform {
namespace {

bool isWave(std::span<const uint8_t> file) {
    constexpr uint8_t riff[] = {'R', 'I', 'F', 'F'};
    constexpr uint8_t wave[] = {'W', 'A', 'V', 'E'};
    // The size test comes first because the two comparisons read up to byte 11; bytes 4 to 7 are
    // not looked at.
    return file.size() >= 12 && std::equal(riff, riff + 4, file.begin()) &&
           std::equal(wave, wave + 4, file.begin() + 8);
}

} // namespace

SoundClip RecordingSound::load(std::span<const uint8_t> wavFile) {
    if (!isWave(wavFile)) {
        throw PlatformError("sound clip is not a WAV file");
    }
    return SoundClip{_clips++};
}

void RecordingSound::play(SoundClip clip) {
    if (clip.id < 0 || clip.id >= _clips) {
        throw PlatformError("unknown sound clip " + std::to_string(clip.id));
    }
    _played.push_back(clip.id);
}

} // namespace platform
