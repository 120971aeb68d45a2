#include "platform/BitmapDecoder.h"

#include <limits>
#include <memory>

#include "platform/PlatformError.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

namespace {

// Kept out of line, so that the decoder's inlined code stays under the pragmas above.
[[gnu::noinline]] stbi_uc* decodeRgba(std::span<const uint8_t> encoded, int& width, int& height)
{
    int channels = 0;
    return stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels, 4);
}

}  // namespace
#pragma GCC diagnostic pop

namespace platform {
namespace {

uint32_t premultiplied(const stbi_uc* rgba)
{
    const uint32_t alpha = rgba[3];
    const auto scaled = [alpha](stbi_uc value) { return (value * alpha + 127) / 255; };
    return alpha << 24 | scaled(rgba[0]) << 16 | scaled(rgba[1]) << 8 | scaled(rgba[2]);
}

}  // namespace

Bitmap BitmapDecoder::decode(std::span<const uint8_t> encoded)
{
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw PlatformError("image data is empty or too large");
    }
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(decodeRgba(encoded, width, height), stbi_image_free);
    if (!rgba) {
        throw PlatformError(std::string("image does not decode: ") + stbi_failure_reason());
    }
    Bitmap bitmap(width, height, true, 0);
    std::span<uint32_t> pixels = bitmap.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = premultiplied(rgba.get() + 4 * i);
    }
    return bitmap;
}

}  // namespace platform
