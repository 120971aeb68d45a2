/*
 * Turns a bitmap into a stream of 4 × 4 blocks, going left to right and then top to bottom. Each
 * block is copied into an array of separate channels, from which the alpha part (when the format
 * has one) and then the colour part append their bytes to one shared output vector. Both parts
 * work alike: they choose two endpoints, build the palette a decoder would derive from them, and
 * store for every texel the index of the nearest entry. The palette must be computed from the
 * endpoints as stored, after rounding, or the indices would be chosen against colours that never
 * appear.
 */
#include "lxtwriter/S3tcEncoder.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "platform/PlatformError.h"

namespace platform {
namespace {

constexpr int32_t SIDE = 4;
constexpr std::size_t TEXELS = SIDE * SIDE;

// R, G, B, A.
using Texel = std::array<int32_t, 4>;
using Block = std::array<Texel, TEXELS>;

// Splits a 0xAARRGGBB word; alpha ends up at index 3, so the colour loops can run over channels 0
// to 2 alone.
Texel texelOf(uint32_t argb) {
    return {static_cast<int32_t>(argb >> 16 & 0xFF), static_cast<int32_t>(argb >> 8 & 0xFF),
            static_cast<int32_t>(argb & 0xFF), static_cast<int32_t>(argb >> 24)};
}

void putLittleEndian(std::vector<uint8_t>& out, uint64_t value, std::size_t bytes) {
    for (std::size_t n = 0; n < bytes; ++n) {
        out.push_back(static_cast<uint8_t>(value >> (8 * n)));
    }
}

// Expansion and interpolation as the decoder does them, so the palette is the one it will see.
int32_t widen(int32_t value, int32_t bits) { return value << (8 - bits) | value >> (2 * bits - 8); }

// The low bits are dropped, not rounded: 255 becomes 31 in five bits, and 7 becomes 0.
uint32_t pack565(const Texel& t) {
    return uint32_t(t[0] >> 3) << 11 | uint32_t(t[1] >> 2) << 5 | uint32_t(t[2] >> 3);
}

// Repeating the top bits in the low ones makes full scale come back exactly: 31 gives 248 | 7 =
// 255, and 16 gives 128 | 4 = 132.
Texel unpack565(uint32_t c) {
    return {widen(int32_t(c >> 11 & 31), 5), widen(int32_t(c >> 5 & 63), 6), widen(int32_t(c & 31), 5), 255};
}

// Integer division truncates: 255 and 0 weighted 2 to 1 give 170. The weights sum to 3 for colours
// and to 7 for alpha.
int32_t blend(int32_t a, int32_t weightA, int32_t b, int32_t weightB) {
    return (a * weightA + b * weightB) / (weightA + weightB);
}

// The palette index in 0..count - 1 of the smallest distance; the first of equals.
template <class Distance>
uint32_t nearest(uint32_t count, Distance distance) {
    uint32_t best = 0;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (uint32_t i = 0; i < count; ++i) {
        const int64_t d = distance(i);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Opposite corners of the colours' bounding box, on the diagonal that follows how the channels
// vary together: a channel that falls where the widest one rises runs the other way.
std::pair<Texel, Texel> endpoints(const Block& block) {
    Texel low = block[0];
    Texel high = block[0];
    std::array<int64_t, 3> sum{};
    for (const Texel& t : block) {
        for (std::size_t c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], t[c]);
            high[c] = std::max(high[c], t[c]);
            sum[c] += t[c];
        }
    }
    // On a tie the earlier channel stays the widest.
    std::size_t widest = 0;
    for (std::size_t c = 1; c < 3; ++c) {
        if (high[c] - low[c] > high[widest] - low[widest]) {
            widest = c;
        }
    }
    const auto n = static_cast<int64_t>(TEXELS);
    for (std::size_t c = 0; c < 3; ++c) {
        int64_t covariance = 0;
        for (const Texel& t : block) {
            // Scaling each value by n replaces subtracting a fractional mean, so the sum stays an
            // exact integer. Only its sign matters. For eight texels of (255, 0, 0) and eight of
            // (0, 0, 255), red is widest and blue's covariance is negative, so the ends become (0,
            // 0, 255) and (255, 0, 0) instead of black and magenta. The widest channel against
            // itself is never negative, so it is never swapped.
            covariance += (t[widest] * n - sum[widest]) * (t[c] * n - sum[c]);
        }
        if (covariance < 0) {
            std::swap(low[c], high[c]);
        }
    }
    return {low, high};
}

void encodeColours(const Block& block, std::vector<uint8_t>& out) {
    const auto [low, high] = endpoints(block);
    // Four-colour mode needs the first endpoint above the second.
    const uint32_t first = std::max(pack565(low), pack565(high));
    const uint32_t second = std::min(pack565(low), pack565(high));
    const Texel c0 = unpack565(first);
    const Texel c1 = unpack565(second);
    std::array<Texel, 4> colours{c0, c1, {}, {}};
    // Entries 2 and 3 lie one third and two thirds of the way from the first endpoint to the
    // second. Their alpha is left at 0, which does no harm because the distance below compares
    // three channels only.
    for (std::size_t c = 0; c < 3; ++c) {
        colours[2][c] = blend(c0[c], 2, c1[c], 1);
        colours[3][c] = blend(c0[c], 1, c1[c], 2);
    }
    uint32_t indices = 0;
    // Equal endpoints would read as the three-colour mode in DXT1: every texel takes colour 0.
    if (first != second) {
        for (std::size_t texel = 0; texel < TEXELS; ++texel) {
            const Texel& t = block[texel];
            const uint32_t index = nearest(4, [&](uint32_t entry) {
                int64_t d = 0;
                for (std::size_t c = 0; c < 3; ++c) {
                    const int64_t diff = colours[entry][c] - t[c];
                    d += diff * diff;
                }
                return d;
            });
            // Two bits per texel, row by row, with the top left texel in the lowest bits.
            indices |= index << (2 * texel);
        }
    }
    putLittleEndian(out, first, 2);
    putLittleEndian(out, second, 2);
    putLittleEndian(out, indices, 4);
}

// Writes the 8-byte alpha half of a block. The starting values are the opposite extremes, so the
// first texel replaces both with its own alpha or leaves them equal to it.
void encodeAlpha(const Block& block, std::vector<uint8_t>& out) {
    int32_t a0 = 0;
    int32_t a1 = 255;
    for (const Texel& t : block) {
        a0 = std::max(a0, t[3]);
        a1 = std::min(a1, t[3]);
    }
    std::array<int32_t, 8> palette{a0, a1};
    for (int32_t step = 1; step <= 6; ++step) {
        // Entries 2 to 7 step down from a0 to a1: with 255 and 0, step 1 gives 255 * 6 / 7 = 218
        // and step 6 gives 36.
        palette[static_cast<std::size_t>(step + 1)] = blend(a0, 7 - step, a1, step);
    }
    uint64_t indices = 0;
    // The larger endpoint first selects the mode with six interpolated values. When both are
    // equal, all texels share that alpha and index 0 is exact.
    if (a0 > a1) {
        for (std::size_t texel = 0; texel < TEXELS; ++texel) {
            const int32_t alpha = block[texel][3];
            // The index is widened before the shift because the last texel's three bits start at
            // bit 45. All 16 together fill the 48 bits written below.
            indices |= uint64_t{nearest(8, [&](uint32_t entry) { return std::abs(palette[entry] - alpha); })}
                       << (3 * texel);
        }
    }
    out.push_back(static_cast<uint8_t>(a0));
    out.push_back(static_cast<uint8_t>(a1));
    putLittleEndian(out, indices, 6);
}

} // namespace

std::vector<uint8_t> S3tcEncoder::encode(TextureFormat format, const Bitmap& image) {
    if (format == TextureFormat::Bgra) {
        throw PlatformError("S3TC encoder: the uncompressed format has no blocks");
    }
    std::vector<uint8_t> out;
    Block block;
    for (int32_t top = 0; top < image.height(); top += SIDE) {
        for (int32_t left = 0; left < image.width(); left += SIDE) {
            for (int32_t y = 0; y < SIDE; ++y) {
                for (int32_t x = 0; x < SIDE; ++x) {
                    // Clamping keeps small mip levels in whole blocks: a level 2 pixels wide reads
                    // columns 0, 1, 1, 1.
                    const int32_t px = std::min(left + x, image.width() - 1);
                    const int32_t py = std::min(top + y, image.height() - 1);
                    block[static_cast<std::size_t>(y * SIDE + x)] = texelOf(image.pixel(px, py));
                }
            }
            // The alpha half must precede the colour half, making 16 bytes per block instead of 8.
            if (format == TextureFormat::CompressedAlpha) {
                encodeAlpha(block, out);
            }
            encodeColours(block, out);
        }
    }
    return out;
}

} // namespace platform
