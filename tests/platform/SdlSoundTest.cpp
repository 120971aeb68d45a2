#include "platform/sdl/SdlSound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingSound.h"

namespace {

// A mono 16-bit WAV file of a short square wave.
std::vector<uint8_t> waveFile(uint32_t samples) {
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> file;
    const auto text = [&file](const char* four) {
        for (int i = 0; i < 4; ++i) {
            file.push_back(static_cast<uint8_t>(four[i]));
        }
    };
    // WAV numbers are little-endian, so the lowest byte is written first whatever the machine's
    // own order.
    const auto u32 = [&file](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            file.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    const auto u16 = [&file](uint16_t v) {
        file.push_back(static_cast<uint8_t>(v));
        file.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // The size counts what follows this field: 4 bytes for WAVE, 8 + 16 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    // A 16-byte format chunk: PCM, one channel, 22050 samples a second, 44100 bytes a second, 2
    // bytes a sample frame, 16 bits a sample. Rate, bytes a second and frame size must change
    // together.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 25 samples, so a wave takes 50, or 441 Hz. 0xE000 is -0x2000 as a
        // signed sample.
        u16((i / 25) % 2 ? 0x2000 : 0xE000);
    }
    return file;
}

// Both tags are right, but one stray byte follows where the format and data chunks belong, so
// checking the tags alone would not refuse it.
const std::vector<uint8_t> NOT_A_WAVE = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'x'};

// SDL's audio driver for one test, whatever the machine has (or lacks) for sound.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string, because the pointer from getenv may no longer hold after the
        // setenv below.
        _kept = driver ? std::optional<std::string>(driver) : std::nullopt;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;
    // A variable that was not set before is removed again rather than left empty.
    ~AudioDriver() { _kept ? setenv("SDL_AUDIODRIVER", _kept->c_str(), 1) : unsetenv("SDL_AUDIODRIVER"); }

private:
    std::optional<std::string> _kept;
};

} // namespace

TEST(SdlSound, PlaysSeveralClipsAtOnceOnTheDummyDriver) {
    const AudioDriver dummy("dummy");
    platform::RecordingDebugOutput output;
    platform::SdlSound sound(output);
    EXPECT_TRUE(sound.audible()) << (output.lines().empty() ? "" : output.lines()[0]);
    const platform::SoundClip a = sound.load(waveFile(2205));
    const platform::SoundClip b = sound.load(waveFile(4410));
    EXPECT_NE(a.id, b.id);
    // Four more plays than there are voices: the extra ones must neither throw nor raise the count
    // above CHANNELS. The clips last 0.1 and 0.2 seconds, so the wait below is short.
    for (int i = 0; i < platform::SdlSound::CHANNELS + 4; ++i) {
        sound.play(i % 2 ? a : b);
    }
    // The device plays them on: as many as the voices or fewer by now, and in the end none.
    EXPECT_LE(sound.playing(), platform::SdlSound::CHANNELS);
    while (sound.playing() > 0) {
        SDL_Delay(1);
    }
    EXPECT_THROW(sound.play(platform::SoundClip{7}), platform::PlatformError);
    sound.setMixWithOtherAudio(true);
    EXPECT_TRUE(sound.mixWithOtherAudio());
}

// A missing audio device is no player's concern: said only when asked for.
TEST(SdlSound, WithoutAnAudioDeviceItPlaysSilentlyAndSaysSoOnlyWhenAsked) {
    const AudioDriver missing("no-such-driver");
    for (const bool say : {false, true}) {
        platform::RecordingDebugOutput output;
        platform::SdlSound sound(output, say);
        EXPECT_FALSE(sound.audible());
        // Loading and playing must work without a device too, and add no line of their own to the
        // one expected below.
        sound.play(sound.load(waveFile(10)));
        ASSERT_EQ(output.lines().size(), say ? 1u : 0u);
        if (say) {
            EXPECT_THAT(output.lines()[0], testing::StartsWith("no audio device ("));
        }
    }
}

TEST(SdlSound, RefusesBytesThatAreNoWaveFile) {
    platform::RecordingDebugOutput output;
    platform::SdlSound sound(output);
    EXPECT_THROW(sound.load(NOT_A_WAVE), platform::PlatformError);
    EXPECT_THROW(sound.load({}), platform::PlatformError);
}

TEST(RecordingSound, KeepsWhatWasPlayedAndRefusesWhatIsNoWave) {
    platform::RecordingSound sound;
    const platform::SoundClip a = sound.load(waveFile(10));
    const platform::SoundClip b = sound.load(waveFile(10));
    sound.play(b);
    sound.play(a);
    sound.play(b);
    EXPECT_EQ(sound.played(), (std::vector<int32_t>{b.id, a.id, b.id}));
    // The first 8 bytes hold only RIFF and a size, ending before the WAVE tag.
    EXPECT_THROW(sound.load(std::vector<uint8_t>(NOT_A_WAVE.begin(), NOT_A_WAVE.begin() + 8)),
                 platform::PlatformError);
    EXPECT_THROW(sound.play(platform::SoundClip{5}), platform::PlatformError);
}
