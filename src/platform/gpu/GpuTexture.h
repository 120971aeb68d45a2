#pragma once

#include <cstdint>
#include <span>

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

namespace platform {

class Bitmap;

// A 2D texture of a GPU context.
class GpuTexture : public GpuResource {
public:
    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    TextureFormat format() const { return _format; }
    bool optimizeForRenderToTexture() const { return _optimizeForRenderToTexture; }

    // Fills one mip level of a BGRA texture. The bitmap must have the level's size:
    // max(1, width >> level) × max(1, height >> level).
    void uploadFromBitmap(const Bitmap& bitmap, uint32_t mipLevel = 0);

    // Fills the texture from a compressed-texture container that starts at byteOffset.
    void uploadCompressed(std::span<const uint8_t> data, uint32_t byteOffset = 0);

protected:
    GpuTexture(Gpu& owner, int32_t width, int32_t height, TextureFormat format,
               bool optimizeForRenderToTexture);

private:
    virtual void writeBitmap(const Bitmap& bitmap, uint32_t mipLevel) = 0;
    virtual void writeCompressed(std::span<const uint8_t> container) = 0;

    int32_t _width;
    int32_t _height;
    TextureFormat _format;
    bool _optimizeForRenderToTexture;
};

} // namespace platform
