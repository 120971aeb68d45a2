/*
 * Runs ClipMixer without a sound device: a test adds WaveFile clips, starts them by the number add
 * returned, and pulls interleaved stereo buffers through mixed(). Each pull moves the playing
 * clips on, so the order of play and mix calls decides what a buffer holds. The expected samples
 * are written out by hand for tiny clips at rates of 100 and 200.
 */
#include "platform/host/ClipMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ClipMixer;
using platform::WaveFile;

WaveFile wave(int32_t channels, int32_t sampleRate, std::vector<float> samples) {
    return WaveFile{channels, sampleRate, std::move(samples)};
}

// Mixes frames × 2 samples.
std::vector<float> mixed(ClipMixer& mixer, std::size_t frames) {
    // The fill of 99 makes a sample that mix leaves untouched fail the comparison, so silence has
    // to be written as 0.
    std::vector<float> out(frames * ClipMixer::CHANNELS, 99.0f);
    mixer.mix(out);
    return out;
}

TEST(ClipMixer, MonoGoesToBothSidesAndAClipEndsWithItsLastFrame) {
    ClipMixer mixer(100);
    const int32_t clip = mixer.add(wave(1, 100, {0.25f, -0.5f}));
    EXPECT_TRUE(mixer.play(clip));
    EXPECT_EQ(mixed(mixer, 3), (std::vector<float>{0.25f, 0.25f, -0.5f, -0.5f, 0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
}

TEST(ClipMixer, ClipsSoundTogetherClampedAndAcrossBuffers) {
    ClipMixer mixer(100);
    const int32_t left = mixer.add(wave(2, 100, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f}));
    const int32_t loud = mixer.add(wave(3, 100, {0.75f, -0.25f, 9.0f, 0.75f, -0.25f, 9.0f}));
    mixer.play(left);
    mixer.play(loud);
    EXPECT_EQ(mixer.playing(), 2);
    // The third channel is left out; 0.5 + 0.75 clamps to 1.
    EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{1.0f, -0.25f, 1.0f, -0.25f}));
    EXPECT_EQ(mixer.playing(), 1);
    EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0.5f, 0.0f, 0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
}

TEST(ClipMixer, ResamplesLinearlyToItsRate) {
    ClipMixer mixer(200);
    mixer.play(mixer.add(wave(1, 100, {0.0f, 1.0f})));
    // Two source frames at twice the rate: 0, halfway, 1, then the last frame held.
    EXPECT_EQ(mixed(mixer, 5), (std::vector<float>{0, 0, 0.5f, 0.5f, 1, 1, 1, 1, 0, 0}));
}

TEST(ClipMixer, AClipBeyondTheVoicesIsDropped) {
    ClipMixer mixer(100);
    const int32_t clip = mixer.add(wave(1, 100, {0.01f}));
    const int32_t empty = mixer.add(wave(1, 100, {}));
    for (int32_t i = 0; i < ClipMixer::VOICES; ++i) {
        EXPECT_TRUE(mixer.play(clip));
    }
    EXPECT_FALSE(mixer.play(clip));
    // Sixteen voices at 0.01 add up to 0.16, so the refused play added nothing. This one-frame mix
    // also ends them all, which frees a voice for the empty clip.
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 0.16f);
    EXPECT_TRUE(mixer.play(empty));
    EXPECT_EQ(mixed(mixer, 1), (std::vector<float>{0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
}

} // namespace
