/*
 * Checks uploads against the texture's format and size before the backend's write hooks see them.
 */
#include "platform/gpu/GpuTexture.h"

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/gpu/GpuChecks.h"

namespace platform {

GpuTexture::GpuTexture(Gpu& owner, int32_t width, int32_t height, TextureFormat format,
                       bool optimizeForRenderToTexture)
    : GpuResource(owner), _width(width), _height(height), _format(format),
      _optimizeForRenderToTexture(optimizeForRenderToTexture) {}

void GpuTexture::uploadFromBitmap(const Bitmap& bitmap, uint32_t mipLevel) {
    requireGpu(_format == TextureFormat::Bgra, "bitmap upload into a compressed texture");
    // The larger side decides the last level: for 8 x 2, 10 >> 3 is 1, so level 3 exists and level
    // 4 does not. Testing for 32 first keeps the shift defined.
    requireGpu(mipLevel < 32 && ((_width | _height) >> mipLevel) > 0, "mip level beyond the last one");
    // The shorter side stays at 1: level 2 of 8 x 2 is 2 x 1.
    const int32_t levelWidth = std::max(1, _width >> mipLevel);
    const int32_t levelHeight = std::max(1, _height >> mipLevel);
    requireGpu(bitmap.width() == levelWidth && bitmap.height() == levelHeight,
               "bitmap size differs from the mip level's");
    writeBitmap(bitmap, mipLevel);
}

void GpuTexture::uploadCompressed(std::span<const uint8_t> data, uint32_t byteOffset) {
    // An offset equal to the size passes and yields an empty span.
    requireGpu(byteOffset <= data.size(), "compressed data offset beyond its end");
    writeCompressed(data.subspan(byteOffset));
}

} // namespace platform
