/*
 * Converts premultiplied pixels to straight RGBA bytes, has stb encode them into memory and then
 * writes the finished PNG in one go, so an encoding failure creates no file.
 */
#include "platform/gles/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Echoed.h"
#include "platform/PlatformError.h"

namespace platform {
namespace {

// Names the system's reason when the file cannot be made or written in full.
void writeFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    const auto fail = [&path](int error) {
        throw PlatformError("cannot write PNG file " + echoed(path) + ": " + std::strerror(error));
    };
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fail(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, because fclose may overwrite errno.
    const int writeError = errno;
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after a
    // complete fwrite.
    if (std::fclose(file) != 0) fail(errno);
    if (!written) fail(writeError);
}

} // namespace

void PngWriter::write(const Bitmap& bitmap, const std::string& path) {
    std::vector<uint8_t> rgba;
    rgba.reserve(bitmap.pixels().size() * 4);
    for (const uint32_t pixel : bitmap.pixels()) {
        const uint32_t alpha = pixel >> 24;
        const auto straight = [alpha](uint32_t channel) {
            // Divides by alpha with rounding: channel 64 at alpha 128 gives (64 * 255 + 64) / 128
            // = 128. Alpha 0 gives 0 without dividing, and a channel above its alpha is capped at
            // 255.
            return static_cast<uint8_t>(
                alpha == 0 ? 0 : std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
        };
        rgba.insert(rgba.end(), {straight(pixel >> 16 & 255), straight(pixel >> 8 & 255),
                                 straight(pixel & 255), static_cast<uint8_t>(alpha)});
    }
    std::vector<uint8_t> png;
    // The encoder hands its output to this callback, which appends it to `png`.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, bitmap.width(), bitmap.height(), 4, rgba.data(),
                               bitmap.width() * 4) == 0)
        throw PlatformError("cannot encode PNG file " + echoed(path));
    writeFile(png, path);
}

} // namespace platform
