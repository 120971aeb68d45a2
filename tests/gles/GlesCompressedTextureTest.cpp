// Textures filled from compressed-texture containers on real GL: every mip level is drawn one
// texel a pixel and compared with what the container holds, its blocks decoded by S3tcDecoder.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "gles/GlesTestContext.h"
#include "gles/GlesTestQuad.h"
#include "platform/gpu/S3tcDecoder.h"
#include "platform/gpu/TextureContainer.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;
using Writer = ShaderBytecodeTestWriter;
using Upload = GlesGpu::TextureUpload;
using Levels = std::vector<std::vector<uint8_t>>;

// TextureContainer::write takes the sides as base-2 logarithms, so this is the constant the others
// derive from: 4 gives a side of 16 and five levels of 16, 8, 4, 2 and 1 texels, the whole chain
// down to a single texel.
constexpr uint8_t SIDE_LOG2 = 4;
constexpr int32_t SIDE = 1 << SIDE_LOG2;
constexpr int32_t LEVELS = SIDE_LOG2 + 1;
constexpr int32_t TOLERANCE = 1; // the driver's own block decoding may round differently

// One row of the table at the end. The stream operator makes gtest print the name in a failure
// instead of the struct's raw bytes.
struct CompressedCase {
    const char* name;
    uint8_t formatCode;
    Upload upload;

    friend std::ostream& operator<<(std::ostream& out, const CompressedCase& c) { return out << c.name; }
};

// One draw per level: a quad of the level's size at its own place in the top rows, so that the
// level of detail is the level's number, sampled nearest with nearest mip levels.
class GlesCompressedTexture : public testing::TestWithParam<CompressedCase> {
protected:
    // Leaves the texture bound but unfilled beside the container for it, so that each test decides
    // when to upload. The capabilities are looked at first: AlwaysConvert has to turn both off, or
    // the conversion path would not be the one tested, while an S3TC case under WhereOffered is
    // skipped on a driver without it. The Bgra case runs either way.
    void SetUp() override {
        gpu = GlesTestContext::instance().makeGpu(nullptr, {}, GetParam().upload);
        if (GetParam().upload == Upload::AlwaysConvert)
            EXPECT_FALSE(gpu->capabilities().s3tc || gpu->capabilities().bgra);
        else if (format() != TextureFormat::Bgra && !gpu->capabilities().s3tc)
            GTEST_SKIP() << "the driver offers no S3TC";
        const auto vertex = Writer(ShaderStage::Vertex)
                                .op(Opcode::Mov, toOut(), va(0))
                                .op(Opcode::Mov, toVary(0), va(1))
                                .bytes;
        // Only the mip mode is set; with filter 0 no neighbouring texels are blended in, so one
        // drawn pixel can be held against one texel.
        const TestSampler nearestMipNearest{0, 0, 0, 1, 0};
        const auto fragment = Writer(ShaderStage::Fragment).tex(toOut(), vary(0), nearestMipNearest).bytes;
        GpuProgram& program = gpu->createProgram();
        program.upload(vertex, fragment);
        gpu->setProgram(&program);
        gpu->setDepthTest(false, CompareMode::Always);
        texture = &gpu->createTexture(SIDE, SIDE, format());
        gpu->setTextureAt(0, texture);
        // The fixed seed gives the same bytes in every run. They need no preparing, since any bit
        // pattern decodes as an S3TC block.
        std::mt19937 random(11);
        for (int32_t level = 0; level < LEVELS; ++level) {
            levels.emplace_back(TextureContainer::levelSize(format(), side(level), side(level)));
            for (uint8_t& byte : levels.back()) byte = static_cast<uint8_t>(random());
        }
        container = TextureContainer::write(GetParam().formatCode, SIDE_LOG2, SIDE_LOG2, levels);
    }

    TextureFormat format() const { return TextureContainer::formatOf(GetParam().formatCode); }
    static int32_t side(int32_t level) { return SIDE >> level; }
    // Sets the levels side by side without overlap: widths 16, 8, 4, 2 and 1 start at 0, 16, 24,
    // 28 and 30, which uses 31 of the 64 columns.
    static int32_t left(int32_t level) { return 2 * SIDE - 2 * side(level); }

    void drawLevel(int32_t level) {
        const double half = GlesTestContext::SIZE / 2.0;
        std::vector<double> corners;
        for (int32_t corner = 0; corner < 4; ++corner) {
            // Corners run bottom left, bottom right, top left, top right. v is 1 at the bottom, so
            // the level's first row comes out on top.
            const double u = corner & 1, v = 1 - (corner >> 1);
            const double x = left(level) + u * side(level), y = v * side(level);
            // Pixels counted from the top left become clip coordinates with y upwards. Level 1
            // covers x 16 to 24 and y 0 to 8, which gives -0.5 to -0.25 and 1 to 0.75.
            corners.insert(corners.end(), {x / half - 1, 1 - y / half, 0.5, u, v});
        }
        drawTestQuad(*gpu, corners, VertexFormat::Float2);
    }

    // The texels of a level as the read-back holds them (0xAARRGGBB), rows from the top.
    std::vector<uint32_t> expectedTexels(int32_t level) const {
        const std::vector<uint8_t>& stored = levels[static_cast<size_t>(level)];
        std::vector<uint8_t> rgba;
        if (format() == TextureFormat::Bgra) {
            // The stored order is blue, green, red, alpha; swapping the outer two gives the RGBA
            // order that the decoder's branch is read in as well.
            for (size_t at = 0; at < stored.size(); at += 4)
                rgba.insert(rgba.end(), {stored[at + 2], stored[at + 1], stored[at], stored[at + 3]});
        } else {
            S3tcDecoder::decode(format(), side(level), side(level), stored, rgba);
        }
        std::vector<uint32_t> texels;
        for (size_t at = 0; at < rgba.size(); at += 4)
            texels.push_back(uint32_t{rgba[at + 3]} << 24 | uint32_t{rgba[at]} << 16 |
                             uint32_t{rgba[at + 1]} << 8 | rgba[at + 2]);
        return texels;
    }

    // Texels of the level that the drawn pixels miss by more than the tolerance in a channel.
    std::string mismatches(const Bitmap& pixels, int32_t level) const {
        const auto channel = [](uint32_t pixel, int32_t shift) {
            return static_cast<int32_t>(pixel >> shift & 255);
        };
        const std::vector<uint32_t> expected = expectedTexels(level);
        std::ostringstream found;
        for (int32_t y = 0; y < side(level); ++y) {
            for (int32_t x = 0; x < side(level); ++x) {
                const uint32_t want = expected[static_cast<size_t>(y * side(level) + x)];
                const uint32_t got = pixels.pixel(left(level) + x, y);
                for (int32_t shift = 0; shift < 32; shift += 8) {
                    // The channels are signed, so the difference may go below zero before its
                    // absolute value is taken.
                    if (std::abs(channel(want, shift) - channel(got, shift)) > TOLERANCE) {
                        found << " level " << level << " texel " << x << "," << y << std::hex << ": " << got
                              << " vs " << want << std::dec << "\n";
                        // Leaves the channel loop only: a texel is reported once, however many of
                        // its channels differ.
                        break;
                    }
                }
            }
        }
        return found.str();
    }

    // A container of level 0 alone, all its bytes zero.
    static std::vector<uint8_t> blankContainer(uint8_t formatCode, uint8_t sideLog2) {
        const int32_t blankSide = 1 << sideLog2;
        const size_t size =
            TextureContainer::levelSize(TextureContainer::formatOf(formatCode), blankSide, blankSide);
        return TextureContainer::write(formatCode, sideLog2, sideLog2, Levels{std::vector<uint8_t>(size)});
    }

    std::unique_ptr<GlesGpu> gpu;
    GpuTexture* texture = nullptr;
    // The bytes the container was written from, kept because expectedTexels() works out the wanted
    // colours from them.
    Levels levels;
    std::vector<uint8_t> container;
};

// All levels go into one frame and are read back once, which works because left() keeps them
// apart.
TEST_P(GlesCompressedTexture, EveryLevelShowsWhatTheContainerHolds) {
    texture->uploadCompressed(container);
    gpu->clear(0, 0, 0, 0);
    for (int32_t level = 0; level < LEVELS; ++level) drawLevel(level);
    const Bitmap pixels = gpu->readPixels();
    for (int32_t level = 0; level < LEVELS; ++level) EXPECT_EQ(mismatches(pixels, level), "");
}

// The good container goes in first, so that there is a picture to lose. Each bad one must throw,
// and level 0 must still show the random texels afterwards.
TEST_P(GlesCompressedTexture, MalformedOrUnfittingContainersAreRejectedAndTheTextureKept) {
    texture->uploadCompressed(container);
    const std::vector<uint8_t> truncated(container.begin(), container.end() - 1);
    const bool alpha = format() == TextureFormat::CompressedAlpha;
    // Picks a format other than the case's own: DXT1 for the alpha format, DXT5 for the rest. The
    // size fits, so the format alone is wrong.
    const auto otherFormat =
        blankContainer(alpha ? TextureContainer::CODE_DXT1 : TextureContainer::CODE_DXT5, SIDE_LOG2);
    // Well formed and of the right format, but 8 x 8 where the texture is 16 x 16.
    const auto smaller = blankContainer(GetParam().formatCode, SIDE_LOG2 - 1);
    for (const auto* bad : {&truncated, &otherFormat, &smaller})
        EXPECT_THROW(texture->uploadCompressed(*bad), PlatformError);

    // The blank containers hold zeros only, so had one of them replaced level 0, the random texels
    // would no longer match.
    gpu->clear(0, 0, 0, 0);
    drawLevel(0);
    EXPECT_EQ(mismatches(gpu->readPixels(), 0), "");
}

// Each of the three formats runs with both upload modes. The names become part of the test names,
// so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, GlesCompressedTexture,
    testing::Values(CompressedCase{"Dxt1AsBlocks", TextureContainer::CODE_DXT1, Upload::WhereOffered},
                    CompressedCase{"Dxt1Decoded", TextureContainer::CODE_DXT1, Upload::AlwaysConvert},
                    CompressedCase{"Dxt5AsBlocks", TextureContainer::CODE_DXT5, Upload::WhereOffered},
                    CompressedCase{"Dxt5Decoded", TextureContainer::CODE_DXT5, Upload::AlwaysConvert},
                    CompressedCase{"Bgra", TextureContainer::CODE_BGRA, Upload::WhereOffered},
                    CompressedCase{"BgraConverted", TextureContainer::CODE_BGRA, Upload::AlwaysConvert}),
    [](const testing::TestParamInfo<CompressedCase>& entry) { return entry.param.name; });

} // namespace
