#include "lxtwriter/S3tcEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/PlatformError.h"
#include "platform/gpu/S3tcDecoder.h"
#include "platform/gpu/TextureContainer.h"

namespace platform {
namespace {

// Largest channel difference between the decoded blocks and the image (R, G, B, and A when
// `alpha`).
int32_t roundTripError(TextureFormat format, const Bitmap& image, bool alpha) {
    const auto blocks = S3tcEncoder::encode(format, image);
    EXPECT_EQ(blocks.size(), TextureContainer::levelSize(format, image.width(), image.height()));
    std::vector<uint8_t> rgba;
    S3tcDecoder::decode(format, image.width(), image.height(), blocks, rgba);
    int32_t worst = 0;
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            const uint32_t p = image.pixel(x, y);
            const uint8_t* decoded = &rgba[static_cast<std::size_t>(y * image.width() + x) * 4];
            const int32_t expected[] = {int32_t(p >> 16 & 0xFF), int32_t(p >> 8 & 0xFF), int32_t(p & 0xFF),
                                        int32_t(p >> 24)};
            for (int c = 0; c < (alpha ? 4 : 3); ++c) {
                worst = std::max(worst, std::abs(decoded[c] - expected[c]));
            }
        }
    }
    return worst;
}

TEST(S3tcEncoder, FlatBlocksAndTwoColourBlocksDecodeToTheirColours) {
    // 5:6:5 holds these exactly: 0xFF, 0x00 and multiples that survive the bit widening.
    const Bitmap flat(8, 4, true, 0xFFFF0000);
    EXPECT_EQ(roundTripError(TextureFormat::Compressed, flat, false), 0);
    Bitmap twoColours(4, 4, true, 0xFF0000FF);
    twoColours.setPixel(1, 2, 0xFFFFFFFF);
    twoColours.setPixel(3, 3, 0xFFFFFFFF);
    EXPECT_EQ(roundTripError(TextureFormat::Compressed, twoColours, false), 0);
    Bitmap alphas(4, 4, true, 0xFFFFFFFF);
    alphas.setPixel(0, 0, 0);
    EXPECT_EQ(roundTripError(TextureFormat::CompressedAlpha, alphas, true), 0);
}

TEST(S3tcEncoder, GradientsStayCloseAndPartialBlocksCoverTheEdges) {
    // Colour runs along a line in colour space, against the grain in red and blue; alpha falls
    // down the rows. 6 × 5 leaves partial blocks at the right and at the bottom.
    Bitmap gradient(6, 5, true, 0);
    Bitmap opaque(6, 5, true, 0);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const auto t = static_cast<uint32_t>(x % 4);
            const uint32_t colour = (200 - 60 * t) << 16 | (40 + 45 * t) << 8 | (10 + 70 * t);
            opaque.setPixel(x, y, 0xFF000000 | colour);
            gradient.setPixel(x, y, static_cast<uint32_t>(255 - 50 * y) << 24 | 0x00FFFFFF);
        }
    }
    EXPECT_LE(roundTripError(TextureFormat::Compressed, opaque, false), 8);
    EXPECT_LE(roundTripError(TextureFormat::CompressedAlpha, gradient, true), 8);
    EXPECT_THROW(S3tcEncoder::encode(TextureFormat::Bgra, gradient), PlatformError);
}

} // namespace
} // namespace platform
