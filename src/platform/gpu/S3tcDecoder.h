#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/GpuTypes.h"

namespace platform {

// Decodes the two block-compressed texture formats to RGBA bytes, for GPUs without S3TC and
// for tests. The decoding is that of GL_EXT_texture_compression_s3tc with 8-bit arithmetic:
// - Compressed is DXT1 read as opaque RGB: when colour 0 <= colour 1 the block has three
//   colours and its fourth entry is black;
// - CompressedAlpha is DXT5: 8 bytes of interpolated alpha, then a colour block that always
//   has four colours.
// Colours expand from 5:6:5 by repeating their top bits; interpolated values round down.
class S3tcDecoder {
public:
    // Decodes one image of width × height pixels from `blocks` (4 × 4 blocks row by row, partial
    // blocks at the right and bottom edges) into `rgba`, rows from the top. Raises PlatformError
    // for an uncompressed format or blocks of the wrong size.
    static void decode(TextureFormat format, int32_t width, int32_t height, std::span<const uint8_t> blocks,
                       std::vector<uint8_t>& rgba);
};

} // namespace platform
