#pragma once

#include "Clip.h"

#include <cstdint>
#include <string>
#include <vector>

// RIFF WAVE files of 16-bit PCM, mono.
class WavFile {
public:
    // The whole file; samples are clamped to full scale and rounded.
    static std::vector<std::uint8_t> encode(const Clip& clip);
    // A sample of full scale ±1 as the file holds it.
    static std::int16_t toSample(double value);
    // Throws std::runtime_error when the file cannot be written.
    static void write(const std::string& path, const Clip& clip);
};
