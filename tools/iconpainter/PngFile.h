#pragma once

#include "Raster.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the painter's images as PNG files; each throws std::runtime_error when it cannot write.
class PngFile {
public:
    // Values 0..1 as opaque grey.
    static void writeGrey(const std::string& path, const Raster& light);
    // White, with the values 0..1 as alpha (straight alpha, as PNG has it).
    static void writeWhiteWithAlpha(const std::string& path, const Raster& alpha);
    // 8-bit RGB rows from the top.
    static void writeRgb(const std::string& path, int32_t width, int32_t height,
                         const std::vector<std::uint8_t>& rgb);

    // A value 0..1 (clamped) as a byte, rounded.
    static std::uint8_t toByte(double value);
};
