/*
 * Turns the bytes of a WAV file into float samples. decode checks the header, walks the chunks
 * until it meets the samples, and has readFormat validate the format on the way. sampleAt then
 * converts one sample at a time, relying on the sizes and encodings that readFormat let through.
 * Every rejection goes through refuse, which throws.
 */
#include "platform/host/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/PlatformError.h"

namespace platform {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

struct Format {
    uint16_t code = 0;
    int32_t channels = 0;
    int32_t sampleRate = 0;
    int32_t bitsPerSample = 0;
};

// Joins up to four bytes, lowest first: 0x44 0xAC gives 0xAC44, which is 44100. Nothing is checked
// here, so the caller must know that at + size lies within the bytes.
uint32_t littleEndian(std::span<const uint8_t> bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) {
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

bool tagIs(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

[[noreturn]] void refuse(const std::string& why) {
    throw PlatformError("sound clip is not a usable WAV file: " + why);
}

Format readFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16) {
        refuse("format chunk too short");
    }
    Format format;
    format.code = static_cast<uint16_t>(littleEndian(chunk, 0, 2));
    format.channels = static_cast<int32_t>(littleEndian(chunk, 2, 2));
    // Capped so that a huge rate cannot turn negative in the signed field; the range check below
    // then refuses it.
    format.sampleRate = static_cast<int32_t>(std::min<uint32_t>(littleEndian(chunk, 4, 4), INT32_MAX));
    format.bitsPerSample = static_cast<int32_t>(littleEndian(chunk, 14, 2));
    if (format.code == FORMAT_EXTENSIBLE) {
        if (chunk.size() < 26) {
            refuse("extensible format chunk too short");
        }
        format.code = static_cast<uint16_t>(littleEndian(chunk, 24, 2)); // the sub-format's first two bytes
    }
    const bool integer = format.code == FORMAT_PCM && format.bitsPerSample % 8 == 0 &&
                         format.bitsPerSample >= 8 && format.bitsPerSample <= 32;
    const bool real = format.code == FORMAT_FLOAT && format.bitsPerSample == 32;
    if (!integer && !real) {
        refuse("encoding " + std::to_string(format.code) + " with " + std::to_string(format.bitsPerSample) +
               " bits is not PCM or 32-bit float");
    }
    if (format.channels < 1 || format.channels > 8) {
        refuse(std::to_string(format.channels) + " channels");
    }
    if (format.sampleRate < 3000 || format.sampleRate > 384000) {
        refuse(std::to_string(format.sampleRate) + " samples a second");
    }
    return format;
}

float sampleAt(std::span<const uint8_t> data, size_t at, const Format& format) {
    const auto bytes = static_cast<size_t>(format.bitsPerSample / 8);
    const uint32_t raw = littleEndian(data, at, bytes);
    if (format.code == FORMAT_FLOAT) {
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    // 0 becomes -1, 128 becomes 0 and 255 becomes 0.9921875.
    if (bytes == 1) {
        return (static_cast<float>(raw) - 128.0f) / 128.0f; // 8-bit samples are unsigned
    }
    // Moves the sample's top bit to bit 31. A 24-bit 0xC00000 shifted by 8 is 0xC0000000, or
    // -1073741824 as a signed number, which gives -0.5.
    const int shift = 32 - format.bitsPerSample;
    const auto value = static_cast<int32_t>(raw << shift); // sign-extends from the sample's top bit
    return static_cast<float>(value) / 2147483648.0f;
}

} // namespace

WaveFile WaveFile::decode(std::span<const uint8_t> file) {
    if (file.size() < 12 || !tagIs(file, 0, "RIFF") || !tagIs(file, 8, "WAVE")) {
        refuse("no RIFF WAVE header");
    }
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool found = false;
    // A chunk header takes 8 bytes, so fewer at the end are ignored. The walk stops at the first
    // data chunk, which is why the format must come before it.
    for (size_t at = 12; at + 8 <= file.size() && !found;) {
        const size_t size = littleEndian(file, at + 4, 4);
        const size_t body = at + 8;
        // A claimed size of 1000 with 600 bytes left gives a chunk of 600, so later reads stay
        // inside the file.
        const std::span<const uint8_t> chunk = file.subspan(body, std::min(size, file.size() - body));
        if (tagIs(file, at, "fmt ")) {
            format = readFormat(chunk);
        } else if (tagIs(file, at, "data")) {
            data = chunk;
            found = true;
        }
        at = body + chunk.size() + (chunk.size() & 1); // chunks are padded to even sizes
    }
    if (!format) {
        refuse("no format chunk before the samples");
    }
    if (!found) {
        refuse("no data chunk");
    }
    WaveFile wave;
    wave.channels = format->channels;
    wave.sampleRate = format->sampleRate;
    const auto frameBytes =
        static_cast<size_t>(format->bitsPerSample / 8) * static_cast<size_t>(format->channels);
    // The division drops an incomplete last frame: 16-bit stereo has 4-byte frames, so 10 bytes
    // give 2 frames and 4 samples.
    const size_t frames = data.size() / frameBytes;
    wave.samples.resize(frames * static_cast<size_t>(format->channels));
    for (size_t i = 0; i < wave.samples.size(); ++i) {
        wave.samples[i] = sampleAt(data, i * static_cast<size_t>(format->bitsPerSample / 8), *format);
    }
    return wave;
}

} // namespace platform
