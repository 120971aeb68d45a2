#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap.h"

namespace platform {

// Decodes embedded images (PNG, also JPEG and BMP) into transparent bitmaps with premultiplied
// colour. Data that is not a decodable image raises PlatformError with the decoder's reason.
class BitmapDecoder {
public:
    static Bitmap decode(std::span<const uint8_t> encoded);
};

}  // namespace platform
