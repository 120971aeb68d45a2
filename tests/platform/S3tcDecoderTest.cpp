/*
 * Feeds hand-built S3TC blocks to the decoder and compares the RGBA bytes it returns with palettes
 * worked out by hand. A table of single 4 × 4 blocks pins down how the palette is chosen and
 * rounded. Separate tests then cover the alpha index bits, the placing and cutting of blocks in
 * larger or smaller images, and the input that has to be refused.
 */
#include "platform/gpu/S3tcDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/PlatformError.h"

using platform::PlatformError;
using platform::S3tcDecoder;
using platform::TextureFormat;

namespace {

using Rgba = std::array<int, 4>;
using Bytes = std::vector<uint8_t>;

constexpr Rgba RED = {255, 0, 0, 255};
constexpr Rgba GREEN = {0, 255, 0, 255};
constexpr Rgba BLUE = {0, 0, 255, 255};
constexpr Rgba WHITE = {255, 255, 255, 255};

// Colour blocks: colour 0 and colour 1 (5:6:5, little-endian), then 2-bit indices, texel 0 lowest.
// 0xE4 gives the texels of each row the indices 0, 1, 2, 3.
const Bytes RED_THEN_BLUE = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
// Read as a number, 0x001F is smaller than 0xF800. That order puts DXT1 into its mode of three
// colours and black, while DXT5 still interpolates four.
const Bytes BLUE_THEN_RED = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
// Widening repeats the top bits below the value: 16 of 31 gives 16 << 3 | 16 >> 2 = 132, and 32 of
// 63 gives 32 << 2 | 32 >> 4 = 130.
const Bytes SOLID_GREY = {0x10, 0x84, 0x10, 0x84, 0, 0, 0, 0}; // 0x8410: 16, 32, 16 of 31, 63, 31

// Every index is 0, so all 16 texels take colour 0. The low byte goes first: 0xF800 is stored as
// 0x00, 0xF8.
Bytes solid(uint16_t colour) { return {uint8_t(colour), uint8_t(colour >> 8), 0, 0, 0, 0, 0, 0}; }

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Rows follow each other without padding, four bytes a texel: (3, 3) in an image 8 wide starts at
// byte (3 * 8 + 3) * 4 = 108. Nothing checks the range, so test the size of `rgba` first where it
// is in doubt.
Rgba pixel(const Bytes& rgba, int32_t width, int32_t x, int32_t y) {
    const auto at = static_cast<std::size_t>((y * width + x) * 4);
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::array<Rgba, 4> firstRow(TextureFormat format, const Bytes& block) {
    Bytes rgba;
    S3tcDecoder::decode(format, 4, 4, block, rgba);
    return {pixel(rgba, 4, 0, 0), pixel(rgba, 4, 1, 0), pixel(rgba, 4, 2, 0), pixel(rgba, 4, 3, 0)};
}

struct BlockCase {
    const char* name;
    TextureFormat format;
    // 8 bytes for Compressed; 16 for CompressedAlpha, the alpha half before the colour half.
    Bytes block;
    std::array<Rgba, 4> row; // texels 0 to 3, indices 0 to 3
};

class S3tcBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(S3tcBlocks, DecodeToTheirPalette) {
    const BlockCase& c = GetParam();
    const std::array<Rgba, 4> row = firstRow(c.format, c.block);
    for (std::size_t texel = 0; texel < 4; ++texel) {
        EXPECT_EQ(row[texel], c.row[texel]) << "texel " << texel;
    }
}

// DXT5 alpha: a0, a1, then 3-bit indices; these bytes give texels 0 to 7 (and 8 to 15) the
// indices 0 to 7, so the first row reads alpha entries 0 to 3.
const Bytes ALPHA_255_TO_0 = {255, 0, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
// With a0 not above a1, entries 2 to 5 are fifths of the way (51, 102, 153, 204) and entries 6 and
// 7 are fixed at 0 and 255.
const Bytes ALPHA_0_TO_255 = {0, 255, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};

// Expected values are truncated, not rounded: half of 255 is 127, and six sevenths of 255 is 218.
// In the equal-colours case the index byte 0xFF gives the whole first row index 3, which is black
// there.
INSTANTIATE_TEST_SUITE_P(
    Table, S3tcBlocks,
    testing::Values(
        BlockCase{"Dxt1FourColoursWhenColour0IsGreater",
                  TextureFormat::Compressed,
                  RED_THEN_BLUE,
                  {RED, BLUE, Rgba{170, 0, 85, 255}, Rgba{85, 0, 170, 255}}},
        BlockCase{"Dxt1ThreeColoursAndOpaqueBlackOtherwise",
                  TextureFormat::Compressed,
                  BLUE_THEN_RED,
                  {BLUE, RED, Rgba{127, 0, 127, 255}, Rgba{0, 0, 0, 255}}},
        BlockCase{"Dxt1EqualColoursAreTheThreeColourMode",
                  TextureFormat::Compressed,
                  {0x00, 0xF8, 0x00, 0xF8, 0xFF, 0, 0, 0},
                  {Rgba{0, 0, 0, 255}, Rgba{0, 0, 0, 255}, Rgba{0, 0, 0, 255}, Rgba{0, 0, 0, 255}}},
        BlockCase{"Dxt1WidensByRepeatingTheTopBits",
                  TextureFormat::Compressed,
                  SOLID_GREY,
                  {Rgba{132, 130, 132, 255}, Rgba{132, 130, 132, 255}, Rgba{132, 130, 132, 255},
                   Rgba{132, 130, 132, 255}}},
        BlockCase{"Dxt5EightAlphasAndAlwaysFourColours",
                  TextureFormat::CompressedAlpha,
                  concat({ALPHA_255_TO_0, BLUE_THEN_RED}),
                  {Rgba{0, 0, 255, 255}, Rgba{255, 0, 0, 0}, Rgba{85, 0, 170, 218}, Rgba{170, 0, 85, 182}}},
        BlockCase{"Dxt5SixAlphasWithZeroAndOne",
                  TextureFormat::CompressedAlpha,
                  concat({ALPHA_0_TO_255, RED_THEN_BLUE}),
                  {Rgba{255, 0, 0, 0}, Rgba{0, 0, 255, 255}, Rgba{170, 0, 85, 51}, Rgba{85, 0, 170, 102}}}),
    [](const testing::TestParamInfo<BlockCase>& entry) { return entry.param.name; });

// The index bytes read as the little-endian number 0xFAC688, three bits a texel from the bottom.
// Texel 2 uses bits 6 to 8 and texel 5 bits 15 to 17, so both straddle two bytes.
TEST(S3tcDecoder, AlphaIndicesRunAcrossByteBoundariesToTheLastTexel) {
    Bytes rgba;
    S3tcDecoder::decode(TextureFormat::CompressedAlpha, 4, 4, concat({ALPHA_0_TO_255, RED_THEN_BLUE}), rgba);
    const std::array<int, 8> palette = {0, 255, 51, 102, 153, 204, 0, 255};
    for (int32_t texel = 0; texel < 16; ++texel) {
        EXPECT_EQ(pixel(rgba, 4, texel % 4, texel / 4)[3], palette[static_cast<std::size_t>(texel % 8)])
            << "texel " << texel;
    }
}

TEST(S3tcDecoder, BlocksFillTheImageRowByRowAndEdgeBlocksAreCut) {
    Bytes rgba;
    S3tcDecoder::decode(TextureFormat::Compressed, 8, 8,
                        concat({solid(0xF800), solid(0x07E0), solid(0x001F), solid(0xFFFF)}), rgba);
    ASSERT_EQ(rgba.size(), 8u * 8 * 4);
    EXPECT_EQ(pixel(rgba, 8, 3, 3), RED);
    EXPECT_EQ(pixel(rgba, 8, 4, 0), GREEN);
    EXPECT_EQ(pixel(rgba, 8, 0, 4), BLUE);
    EXPECT_EQ(pixel(rgba, 8, 7, 7), WHITE);

    // `rgba` still holds the 256 bytes of the 8 × 8 image, so the size check also shows that
    // decoding replaces old content. The input stays one whole block although only two texels are
    // kept.
    S3tcDecoder::decode(TextureFormat::Compressed, 2, 1, RED_THEN_BLUE, rgba);
    ASSERT_EQ(rgba.size(), 2u * 1 * 4);
    EXPECT_EQ(pixel(rgba, 2, 0, 0), RED);
    EXPECT_EQ(pixel(rgba, 2, 1, 0), BLUE);
}

TEST(S3tcDecoder, RejectsWhatIsNotAWholeCompressedImage) {
    Bytes rgba;
    // 64 bytes would be the right size for 4 × 4 texels of four bytes, so the format alone is the
    // reason to refuse.
    EXPECT_THROW(S3tcDecoder::decode(TextureFormat::Bgra, 4, 4, Bytes(64), rgba), PlatformError);
    EXPECT_THROW(S3tcDecoder::decode(TextureFormat::Compressed, 4, 4, Bytes(7), rgba), PlatformError);
    EXPECT_THROW(S3tcDecoder::decode(TextureFormat::Compressed, 8, 4, Bytes(8), rgba), PlatformError);
    EXPECT_THROW(S3tcDecoder::decode(TextureFormat::CompressedAlpha, 4, 4, Bytes(8), rgba), PlatformError);
    // No bytes would match an image of no blocks, so the zero width itself has to be refused.
    EXPECT_THROW(S3tcDecoder::decode(TextureFormat::Compressed, 0, 4, Bytes(), rgba), PlatformError);
}

} // namespace
