/*
 * Lays out a clip as a complete WAV file in memory, then writes it to disk in one call. encode
 * appends the header fields in file order through the two put overloads, so the order of the calls
 * is the file layout.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace {

constexpr std::uint16_t PCM = 1;
constexpr std::uint16_t CHANNELS = 1;
constexpr std::uint16_t BITS = 16;
// 4 + 24 + 8 bytes; the RIFF size leaves out its own field and the tag before it.
constexpr std::uint32_t HEADER_AFTER_SIZE = 36; // "WAVE", the fmt chunk and the data chunk's head

// Lowest byte first, as RIFF requires: 22050 in four bytes is 22 56 00 00 in hexadecimal.
void put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The array type admits only four-character literals; their terminating zero is not written.
void put(std::vector<std::uint8_t>& bytes, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

} // namespace

std::int16_t WavFile::toSample(double value) {
    // Clamping comes before the conversion so that loud values cannot wrap round; 0.85 becomes
    // 27852.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

std::vector<std::uint8_t> WavFile::encode(const Clip& clip) {
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataSize = static_cast<std::uint32_t>(clip.samples().size() * sizeof(std::int16_t));
    constexpr std::uint16_t blockAlign = CHANNELS * BITS / 8;
    std::vector<std::uint8_t> bytes;
    put(bytes, "RIFF");
    put(bytes, HEADER_AFTER_SIZE + dataSize, 4);
    put(bytes, "WAVE");
    put(bytes, "fmt ");
    put(bytes, 16, 4);
    put(bytes, PCM, 2);
    put(bytes, CHANNELS, 2);
    put(bytes, rate, 4);
    put(bytes, rate * blockAlign, 4);
    put(bytes, blockAlign, 2);
    put(bytes, BITS, 2);
    put(bytes, "data");
    put(bytes, dataSize, 4);
    for (const double sample : clip.samples()) {
        // The unsigned cast keeps the two's complement bits, so -1 is stored as FF FF.
        put(bytes, static_cast<std::uint16_t>(toSample(sample)), 2);
    }
    return bytes;
}

void WavFile::write(const std::string& path, const Clip& clip) {
    const std::vector<std::uint8_t> bytes = encode(clip);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}
