/*
 * Checks that WaveFile::decode turns several sample encodings into floats and names the reason
 * when it refuses a file. The helpers build the input in memory: put writes numbers, chunk wraps a
 * body with its tag and size, format makes the format chunk, and wave joins chunks into a whole
 * file. Two tables of such files then drive one test for good input and one for bad.
 */
#include "platform/host/WaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformError.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as RIFF files need: 4000 in four bytes becomes A0 0F 00 00.
void put(Bytes& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// UINT32_MAX means that the real body size is written. Another value makes the header claim a size
// the body does not have.
Bytes chunk(const std::string& tag, const Bytes& body, uint32_t declaredSize = UINT32_MAX) {
    Bytes out(tag.begin(), tag.end());
    put(out, declaredSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declaredSize, 4);
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets, so an odd body gets a pad byte that its size does not
    // count. A reader that misses it would look for the next tag one byte too early.
    if (body.size() % 2 == 1) {
        out.push_back(0);
    }
    return out;
}

Bytes format(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t subFormat = 0) {
    Bytes body;
    put(body, code, 2);
    put(body, channels, 2);
    put(body, rate, 4);
    // Bytes per second, then bytes per frame: stereo with 16 bits at 22050 gives 88200 and 4.
    put(body, rate * channels * bits / 8, 4);
    put(body, channels * bits / 8, 2);
    put(body, bits, 2);
    // The extensible form adds 22 bytes: 2 for the valid bits, 4 for the speaker mask and 16 for
    // an identifier whose first two bytes hold the real sample code. The caller's subFormat is
    // ignored for other codes.
    if (code == 0xFFFE) {
        put(body, 22, 2);
        put(body, bits, 2);
        put(body, 0, 4);
        put(body, subFormat, 2);
        body.resize(body.size() + 14, 0);
    }
    return chunk("fmt ", body);
}

Bytes wave(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    return chunk("RIFF", body);
}

struct SampleCase {
    const char* name;
    Bytes file;
    int32_t channels;
    // Samples of all channels in turn, frame after frame.
    std::vector<float> samples;
};

class WaveSamples : public testing::TestWithParam<SampleCase> {};

TEST_P(WaveSamples, DecodeToFloats) {
    const platform::WaveFile decoded = platform::WaveFile::decode(GetParam().file);
    EXPECT_EQ(decoded.channels, GetParam().channels);
    // The rate is fixed here, so each file in the table must be made with 22050.
    EXPECT_EQ(decoded.sampleRate, 22050);
    EXPECT_THAT(decoded.samples, testing::Pointwise(testing::FloatNear(1e-6f), GetParam().samples));
    EXPECT_EQ(decoded.frames(), static_cast<int64_t>(GetParam().samples.size()) / GetParam().channels);
}

// Whole numbers are divided by half their range: the bytes 00 80 are -32768, which gives -1.
// Eight-bit samples are unsigned around 128, so 64 becomes (64 - 128) / 128 = -0.5. The last case
// claims 4000 bytes but has 5; one stereo frame of 4 bytes is kept and the odd byte is dropped.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WaveSamples,
    testing::Values(
        SampleCase{"pcm16_mono",
                   wave({format(1, 1, 22050, 16), chunk("data", {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40})}),
                   1,
                   {-1.0f, 32767.0f / 32768, 0.5f}},
        SampleCase{"pcm8_stereo_after_an_odd_chunk",
                   wave({chunk("LIST", {1, 2, 3}), format(1, 2, 22050, 8), chunk("data", {0, 128, 255, 64})}),
                   2,
                   {-1.0f, 0.0f, 127.0f / 128, -0.5f}},
        SampleCase{"pcm24_mono",
                   wave({format(1, 1, 22050, 24), chunk("data", {0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x7F})}),
                   1,
                   {-0.5f, 8388607.0f / 8388608}},
        SampleCase{"float_in_the_extensible_form",
                   wave({format(0xFFFE, 1, 22050, 32, 3),
                         chunk("data", {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBF})}),
                   1,
                   {0.5f, -1.0f}},
        SampleCase{"data_cut_short_keeps_whole_frames",
                   wave({format(1, 2, 22050, 16), chunk("data", {0x00, 0x40, 0x00, 0xC0, 0x00}, 4000)}),
                   2,
                   {0.5f, -0.5f}}),
    [](const testing::TestParamInfo<SampleCase>& c) { return std::string(c.param.name); });

struct RefusalCase {
    const char* name;
    Bytes file;
    const char* reason;
};

class WaveRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(WaveRefusals, SayWhy) {
    // A case passes only if decode throws a PlatformError whose text contains the reason;
    // returning normally ends in FAIL.
    try {
        platform::WaveFile::decode(GetParam().file);
        FAIL() << "decoded";
    } catch (const platform::PlatformError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().reason));
    }
}

// In data_first both chunks are present, but the format must come before the data it describes. A
// reason can be just the telling part of the message, such as "100 samples" for the refused rate.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, WaveRefusals,
    testing::Values(
        RefusalCase{"empty", {}, "no RIFF WAVE header"},
        RefusalCase{"png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, "no RIFF WAVE header"},
        RefusalCase{"no_data", wave({format(1, 1, 22050, 16)}), "no data chunk"},
        RefusalCase{"data_first", wave({chunk("data", {0, 0}), format(1, 1, 22050, 16)}), "no format chunk"},
        RefusalCase{"adpcm", wave({format(2, 1, 22050, 4), chunk("data", {0, 0})}), "not PCM"},
        RefusalCase{"no_channels", wave({format(1, 0, 22050, 16), chunk("data", {0, 0})}), "0 channels"},
        RefusalCase{"rate_too_low", wave({format(1, 1, 100, 16), chunk("data", {0, 0})}), "100 samples"},
        RefusalCase{"short_format", wave({chunk("fmt ", {1, 0}), chunk("data", {0, 0})}), "too short"}),
    [](const testing::TestParamInfo<RefusalCase>& c) { return std::string(c.param.name); });

} // namespace
