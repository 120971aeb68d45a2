/*
 * Expands S3TC blocks into tightly packed RGBA rows, top row first. Each block covers 4 x 4 texels
 * and is decoded into a local Block through small palettes, then copied into the image with the
 * part beyond the right and bottom edges cut off. The size check at the start of decode is what
 * lets the block helpers read through bare pointers.
 */
#include "platform/gpu/S3tcDecoder.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/PlatformError.h"
#include "platform/gpu/TextureContainer.h"

namespace platform {
namespace {

constexpr int32_t SIDE = 4;
constexpr std::size_t TEXELS = SIDE * SIDE;
constexpr std::size_t COLOUR_BLOCK_SIZE = 8;

using Texel = std::array<uint8_t, 4>;
using Block = std::array<Texel, TEXELS>;

uint32_t littleEndian(const uint8_t* bytes, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t n = 0; n < count; ++n) {
        value |= uint32_t{bytes[n]} << (8 * n);
    }
    return value;
}

// The top bits repeat into the low ones, so that 0 and the largest value map to 0 and 255.
uint8_t widen(uint32_t value, int32_t bits) {
    // For 5 bits this is value << 3 | value >> 2: 31 gives 248 | 7 = 255, and 16 gives 128 | 4 =
    // 132. It holds for 4 to 8 bits, as other widths make a shift negative.
    return static_cast<uint8_t>(value << (8 - bits) | value >> (2 * bits - 8));
}

Texel expand565(uint32_t colour) {
    return {widen(colour >> 11 & 31, 5), widen(colour >> 5 & 63, 6), widen(colour & 31, 5), 255};
}

uint8_t blend(uint32_t a, uint32_t weightA, uint32_t b, uint32_t weightB) {
    // Integer division rounds down: 255 and 0 weighted 2 to 1 give 170.
    return static_cast<uint8_t>((a * weightA + b * weightB) / (weightA + weightB));
}

Texel blend(const Texel& a, uint32_t weightA, const Texel& b, uint32_t weightB) {
    return {blend(a[0], weightA, b[0], weightB), blend(a[1], weightA, b[1], weightB),
            blend(a[2], weightA, b[2], weightB), 255};
}

// Eight bytes: two 5:6:5 colours, then a 2-bit palette index per texel, texel 0 lowest.
void decodeColours(const uint8_t* bytes, bool threeColourMode, Block& block) {
    const uint32_t first = littleEndian(bytes, 2);
    const uint32_t second = littleEndian(bytes + 2, 2);
    const Texel c0 = expand565(first);
    const Texel c1 = expand565(second);
    std::array<Texel, 4> palette{c0, c1, blend(c0, 2, c1, 1), blend(c0, 1, c1, 2)};
    // The order of the raw 16-bit colours selects the mode, so they are compared before expansion.
    // In this mode entry 2 is the midpoint and entry 3 is black, kept opaque here.
    if (threeColourMode && first <= second) {
        palette[2] = blend(c0, 1, c1, 1);
        palette[3] = {0, 0, 0, 255};
    }
    const uint32_t indices = littleEndian(bytes + 4, 4);
    for (std::size_t texel = 0; texel < TEXELS; ++texel) {
        block[texel] = palette[indices >> (2 * texel) & 3];
    }
}

// Eight bytes: two alpha values, then a 3-bit palette index per texel, texel 0 lowest.
void decodeAlpha(const uint8_t* bytes, Block& block) {
    const uint32_t a0 = bytes[0];
    const uint32_t a1 = bytes[1];
    std::array<uint8_t, 8> palette{static_cast<uint8_t>(a0), static_cast<uint8_t>(a1)};
    // The order of the endpoints picks the palette. With 70 and 0, six steps between them give 60,
    // 50, 40, 30, 20 and 10.
    if (a0 > a1) {
        for (uint32_t step = 1; step <= 6; ++step) {
            palette[step + 1] = blend(a0, 7 - step, a1, step);
        }
    } else {
        // Otherwise four steps leave room for exact 0 and 255: endpoints 0 and 100 give 20, 40, 60
        // and 80.
        for (uint32_t step = 1; step <= 4; ++step) {
            palette[step + 1] = blend(a0, 5 - step, a1, step);
        }
        palette[6] = 0;
        palette[7] = 255;
    }
    // The 48 index bits exceed the 32-bit reader, so they are joined from two 3-byte halves.
    const uint64_t indices = uint64_t{littleEndian(bytes + 2, 3)} | uint64_t{littleEndian(bytes + 5, 3)}
                                                                        << 24;
    for (std::size_t texel = 0; texel < TEXELS; ++texel) {
        block[texel][3] = palette[indices >> (3 * texel) & 7];
    }
}

} // namespace

void S3tcDecoder::decode(TextureFormat format, int32_t width, int32_t height, std::span<const uint8_t> blocks,
                         std::vector<uint8_t>& rgba) {
    if (format == TextureFormat::Bgra) {
        throw PlatformError("S3TC decoder: the image is not block-compressed");
    }
    // Requires the exact size, because next advances below without a bounds check of its own.
    if (width < 1 || height < 1 || blocks.size() != TextureContainer::levelSize(format, width, height)) {
        throw PlatformError("S3TC decoder: " + std::to_string(blocks.size()) + " bytes of blocks for a " +
                            std::to_string(width) + " x " + std::to_string(height) + " image");
    }
    const bool alpha = format == TextureFormat::CompressedAlpha;
    // Blocks with alpha hold 8 alpha bytes followed by 8 colour bytes.
    const std::size_t blockSize = alpha ? 2 * COLOUR_BLOCK_SIZE : COLOUR_BLOCK_SIZE;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const uint8_t* next = blocks.data();
    Block block;
    for (int32_t top = 0; top < height; top += SIDE) {
        for (int32_t left = 0; left < width; left += SIDE, next += blockSize) {
            // Colours come first: they write whole texels with alpha 255, which decodeAlpha then
            // overwrites. Blocks with alpha always use the four-colour palette.
            decodeColours(alpha ? next + COLOUR_BLOCK_SIZE : next, !alpha, block);
            if (alpha) {
                decodeAlpha(next, block);
            }
            // Edge blocks are stored whole but copied in part: at width 6, the block at left 4
            // supplies only 2 columns.
            for (int32_t y = 0; y < std::min(SIDE, height - top); ++y) {
                const std::size_t blockRow = static_cast<std::size_t>(y) * SIDE;
                for (int32_t x = 0; x < std::min(SIDE, width - left); ++x) {
                    const Texel& texel = block[blockRow + static_cast<std::size_t>(x)];
                    const auto at = (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(left + x)) *
                                    4;
                    std::copy(texel.begin(), texel.end(), rgba.begin() + static_cast<std::ptrdiff_t>(at));
                }
            }
        }
    }
}

} // namespace platform
