#pragma once

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/gpu/GpuTypes.h"

namespace platform {

// Encodes images into the two block-compressed formats that S3tcDecoder reads, for the writer
// of texture containers: Compressed as four-colour DXT1 (opaque), CompressedAlpha as DXT5. Each
// 4 × 4 block takes the corners of its colours' bounding box (and its lowest and highest alpha)
// as endpoints and every texel the nearest palette entry. Colour is encoded as the bitmap holds
// it, premultiplied by alpha; texels beyond the right and bottom edges repeat the edge.
class S3tcEncoder {
public:
    // Raises PlatformError for the uncompressed format.
    static std::vector<uint8_t> encode(TextureFormat format, const Bitmap& image);
};

} // namespace platform
