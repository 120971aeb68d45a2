#pragma once

#include <cstdint>
#include <span>

namespace platform {

// A sound clip that the Sound service has loaded.
struct SoundClip {
    int32_t id = -1;
};

// Playback of embedded sound clips, several at once.
class Sound {
public:
    virtual ~Sound() = default;

    // Loads a clip from the bytes of a WAV file; bytes that are not a WAV file raise PlatformError.
    virtual SoundClip load(std::span<const uint8_t> wavFile) = 0;
    // Starts the clip; it plays alongside the clips already playing.
    virtual void play(SoundClip clip) = 0;

    // iOS's ambient audio mode: the application's sounds mix with other audio of the device.
    virtual bool mixWithOtherAudio() const = 0;
    virtual void setMixWithOtherAudio(bool mix) = 0;
};

} // namespace platform
