#pragma once
// Writes a bitmap (premultiplied 0xAARRGGBB) as a PNG file with straight alpha, for tests and
// screenshots of what the GL backend read back. Dependencies: stb_image_write (libstb-dev).

#include <string>

#include "platform/Bitmap.h"

namespace platform {

class PngWriter {
public:
    // Throws PlatformError naming the path and the system's reason when the file cannot be written.
    static void write(const Bitmap& bitmap, const std::string& path);
};

} // namespace platform
