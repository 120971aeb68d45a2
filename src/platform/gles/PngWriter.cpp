#include "platform/gles/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <vector>

#include "platform/PlatformError.h"

namespace platform {

void PngWriter::write(const Bitmap& bitmap, const std::string& path) {
    std::vector<uint8_t> rgba;
    rgba.reserve(bitmap.pixels().size() * 4);
    for (const uint32_t pixel : bitmap.pixels()) {
        const uint32_t alpha = pixel >> 24;
        const auto straight = [alpha](uint32_t channel) {
            return static_cast<uint8_t>(alpha == 0 ? 0 : std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
        };
        rgba.insert(rgba.end(), {straight(pixel >> 16 & 255), straight(pixel >> 8 & 255), straight(pixel & 255),
                                 static_cast<uint8_t>(alpha)});
    }
    if (stbi_write_png(path.c_str(), bitmap.width(), bitmap.height(), 4, rgba.data(), bitmap.width() * 4) == 0)
        throw PlatformError("cannot write PNG file " + path);
}

}  // namespace platform
