/*
 * Packs rasters and RGB rows into bytes and saves them as PNG through stb_image_write, whose
 * implementation is compiled in here with internal linkage. The public writers differ in their
 * bytes per pixel (1, 2 or 3) and all end in the local write, where a failure becomes an
 * exception.
 */
#include "PngFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void write(const std::string& path, int32_t width, int32_t height, int channels,
           const std::vector<std::uint8_t>& bytes) {
    stbi_write_png_compression_level = 9;
    // The stride is exactly width * channels, so rows must be packed without padding. A result of
    // 0 means failure.
    if (stbi_write_png(path.c_str(), width, height, channels, bytes.data(), width * channels) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

// Clamping comes first because summed light such as 2.5 would not fit a byte; 0.5 gives 127.5,
// which lround takes to 128.
std::uint8_t PngFile::toByte(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

void PngFile::writeGrey(const std::string& path, const Raster& light) {
    std::vector<std::uint8_t> bytes;
    for (int32_t y = 0; y < light.height(); ++y) {
        for (int32_t x = 0; x < light.width(); ++x) {
            bytes.push_back(toByte(light.at(x, y)));
        }
    }
    write(path, light.width(), light.height(), 1, bytes);
}

void PngFile::writeWhiteWithAlpha(const std::string& path, const Raster& alpha) {
    std::vector<std::uint8_t> bytes;
    for (int32_t y = 0; y < alpha.height(); ++y) {
        for (int32_t x = 0; x < alpha.width(); ++x) {
            // Two channels mean grey, then alpha, so the white byte goes first.
            bytes.push_back(255);
            bytes.push_back(toByte(alpha.at(x, y)));
        }
    }
    write(path, alpha.width(), alpha.height(), 2, bytes);
}

void PngFile::writeRgb(const std::string& path, int32_t width, int32_t height,
                       const std::vector<std::uint8_t>& rgb) {
    // rgb must hold width * height * 3 bytes, since write passes on only its pointer.
    write(path, width, height, 3, rgb);
}
