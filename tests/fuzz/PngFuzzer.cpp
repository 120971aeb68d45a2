// Any bytes into the PNG decoder: a PlatformError, or a bitmap within the size limit whose every
// pixel is premultiplied (no colour channel above its alpha).
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "platform/BitmapDecoder.h"
#include "platform/PlatformError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const platform::Bitmap bitmap = platform::BitmapDecoder::decode(std::span(data, size));
        fuzzCheck(bitmap.width() > 0 && bitmap.height() > 0, "an empty bitmap was decoded");
        fuzzCheck(bitmap.width() <= platform::BitmapDecoder::MAX_SIDE &&
                      bitmap.height() <= platform::BitmapDecoder::MAX_SIDE,
                  "a bitmap beyond the size limit was decoded");
        fuzzCheck(bitmap.pixels().size() == static_cast<std::size_t>(bitmap.width()) * bitmap.height(),
                  "the pixel count differs from width x height");
        for (const uint32_t pixel : bitmap.pixels()) {
            const uint32_t alpha = pixel >> 24;
            fuzzCheck(
                ((pixel >> 16) & 0xFF) <= alpha && ((pixel >> 8) & 0xFF) <= alpha && (pixel & 0xFF) <= alpha,
                "a pixel is not premultiplied");
        }
    } catch (const platform::PlatformError&) {}
    return 0;
}
