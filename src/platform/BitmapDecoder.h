#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap.h"

namespace platform {

// Decodes embedded PNG images into transparent bitmaps with premultiplied colour. Only PNG is
// read (the images the game ships), and the size in the header is checked before any pixel is
// decoded. Data that is no PNG, a header asking for more than MAX_SIDE pixels a side, or data
// that does not decode raises PlatformError saying which.
class BitmapDecoder {
public:
    // The largest texture the GPU takes; no image the game uses can be larger.
    static constexpr int32_t MAX_SIDE = 4096;

    static Bitmap decode(std::span<const uint8_t> encoded);
};

} // namespace platform
