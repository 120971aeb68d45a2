#include "platform/BitmapDecoder.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PlatformError.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
// GCC only: clang (Emscripten's compiler) knows no such warning and says so.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// Kept out of line, so that the decoder's inlined code stays under the pragmas above.
[[gnu::noinline]] stbi_uc* decodeRgba(std::span<const uint8_t> encoded, int& width, int& height) {
    int channels = 0;
    return stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels,
                                 4);
}

} // namespace
#pragma GCC diagnostic pop

namespace platform {
namespace {

constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature is followed by the header chunk: its length, "IHDR", then width and height.
constexpr std::size_t HEADER_TYPE_AT = 12;
constexpr std::size_t WIDTH_AT = 16;
constexpr std::size_t HEIGHT_AT = 20;
constexpr std::size_t HEADER_END = 24;

uint32_t bigEndian32(std::span<const uint8_t> bytes, std::size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// Refuses what is no PNG, and a size beyond the limit before anything is decoded or allocated.
void checkHeader(std::span<const uint8_t> encoded) {
    if (encoded.size() < PNG_SIGNATURE.size() ||
        !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), encoded.begin())) {
        throw PlatformError("image is not a PNG file");
    }
    constexpr std::string_view HEADER_TYPE = "IHDR";
    if (encoded.size() < HEADER_END ||
        !std::equal(HEADER_TYPE.begin(), HEADER_TYPE.end(), encoded.begin() + HEADER_TYPE_AT)) {
        throw PlatformError("PNG file has no image header");
    }
    const uint32_t width = bigEndian32(encoded, WIDTH_AT);
    const uint32_t height = bigEndian32(encoded, HEIGHT_AT);
    const auto limit = static_cast<uint32_t>(BitmapDecoder::MAX_SIDE);
    if (width > limit || height > limit) {
        throw PlatformError("PNG image of " + std::to_string(width) + "x" + std::to_string(height) +
                            " pixels is larger than " + std::to_string(limit) + " pixels a side");
    }
}

// The decoder copies an empty first data chunk into a buffer it has not made yet (a null
// pointer); no encoder writes one, so such a file is refused.
void checkDataChunks(std::span<const uint8_t> encoded) {
    constexpr std::size_t CHUNK_HEAD = 8;   // length and type
    constexpr std::size_t CHUNK_FRAME = 12; // and the CRC after the data
    constexpr std::string_view DATA_TYPE = "IDAT";
    for (std::size_t at = PNG_SIGNATURE.size(); at + CHUNK_HEAD <= encoded.size();) {
        const uint32_t length = bigEndian32(encoded, at);
        if (length == 0 && std::equal(DATA_TYPE.begin(), DATA_TYPE.end(), encoded.begin() + at + 4)) {
            throw PlatformError("PNG file has an empty image data chunk");
        }
        if (encoded.size() - at < CHUNK_FRAME || length > encoded.size() - at - CHUNK_FRAME) {
            return; // cut short: the decoder says so
        }
        at += CHUNK_FRAME + length;
    }
}

uint32_t premultiplied(const stbi_uc* rgba) {
    const uint32_t alpha = rgba[3];
    const auto scaled = [alpha](stbi_uc value) { return (value * alpha + 127) / 255; };
    return alpha << 24 | scaled(rgba[0]) << 16 | scaled(rgba[1]) << 8 | scaled(rgba[2]);
}

} // namespace

Bitmap BitmapDecoder::decode(std::span<const uint8_t> encoded) {
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw PlatformError("image data is empty or too large");
    }
    checkHeader(encoded);
    checkDataChunks(encoded);
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(decodeRgba(encoded, width, height), stbi_image_free);
    if (!rgba) {
        // The decoder does not name a reason for every failure.
        const char* reason = stbi_failure_reason();
        throw PlatformError(std::string("PNG image does not decode: ") + (reason ? reason : "corrupt data"));
    }
    Bitmap bitmap(width, height, true, 0);
    std::span<uint32_t> pixels = bitmap.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = premultiplied(rgba.get() + 4 * i);
    }
    return bitmap;
}

} // namespace platform
