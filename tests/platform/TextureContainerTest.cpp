/*
 * Checks the byte layout that TextureContainer writes, and that its constructor reads the same
 * bytes back or refuses them. The tests build mip levels from filled byte vectors, pass them
 * through write, and then either parse the result or damage it first. A damaged container must
 * raise PlatformError.
 */
#include "platform/gpu/TextureContainer.h"

#include <gtest/gtest.h>

#include "platform/PlatformError.h"

namespace platform {
namespace {

std::vector<uint8_t> bgraLevel(int32_t width, int32_t height, uint8_t value) {
    // Four bytes for each pixel, all with the same value, so a level can be recognised after
    // reading.
    return std::vector<uint8_t>(static_cast<std::size_t>(width * height * 4), value);
}

TEST(TextureContainer, WritesTheDocumentedHeaderAndReadsItsLevelsBack) {
    const std::vector<std::vector<uint8_t>> levels = {bgraLevel(4, 2, 7), bgraLevel(2, 1, 8),
                                                      bgraLevel(1, 1, 9)};
    // The sizes are passed as powers of two: 2 and 1 stand for a width of 4 and a height of 2.
    const auto bytes = TextureContainer::write(TextureContainer::CODE_BGRA, 2, 1, levels);

    // The length in bytes 8 to 11 has its high byte first and counts what follows it: 4 bytes for
    // code, width, height and level count, 3 level lengths of 4 bytes, and 32 + 8 + 4 bytes of
    // pixels, which makes 60.
    const std::vector<uint8_t> header = {'L', 'X', 'T', 0, 0, 0, 255, 1, 0, 0, 0, 60, 1, 2, 1, 3};
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16), header);
    EXPECT_EQ(bytes.size(), 12u + 60u);

    const TextureContainer container(bytes);
    EXPECT_EQ(container.format(), TextureFormat::Bgra);
    EXPECT_EQ(container.width(), 4);
    EXPECT_EQ(container.height(), 2);
    ASSERT_EQ(container.levels().size(), 3u);
    EXPECT_EQ(container.levels()[1].width, 2);
    EXPECT_EQ(container.levels()[1].height, 1);
    EXPECT_EQ(container.levels()[2].data.size(), 4u);
    EXPECT_EQ(container.levels()[2].data[0], 9);
}

TEST(TextureContainer, BlockFormatsTakeWholeBlocksAndIgnoreTheTopBitOfTheCode) {
    // Sizes round up to whole blocks of 4 by 4 pixels, with 8 bytes a block, or 16 with alpha. An
    // 8 by 5 level needs 2 by 2 blocks, so 4 * 16 = 64.
    EXPECT_EQ(TextureContainer::levelSize(TextureFormat::Compressed, 1, 1), 8u);
    EXPECT_EQ(TextureContainer::levelSize(TextureFormat::Compressed, 8, 4), 16u);
    EXPECT_EQ(TextureContainer::levelSize(TextureFormat::CompressedAlpha, 8, 5), 64u);
    // An 8 by 4 level with alpha has two blocks, hence 32 bytes. The code 0x84 is 4 with the top
    // bit set.
    const std::vector<std::vector<uint8_t>> levels = {std::vector<uint8_t>(32, 1)};
    const TextureContainer container(TextureContainer::write(0x84, 3, 2, levels));
    EXPECT_EQ(container.format(), TextureFormat::CompressedAlpha);
}

TEST(TextureContainer, MalformedContainersRaiseAClearError) {
    const std::vector<std::vector<uint8_t>> levels = {bgraLevel(2, 2, 0)};
    const auto good = TextureContainer::write(TextureContainer::CODE_BGRA, 1, 1, levels);
    struct Case {
        const char* what;
        std::size_t offset;
        uint8_t value;
    };
    // Each case changes one byte of a valid container. Offset 19 is the low byte of the level's
    // length, where 15 no longer fits the 16 bytes of a 2 by 2 level.
    const Case cases[] = {
        {"signature", 0, 'A'},  {"marker", 6, 254},       {"version", 7, 2},
        {"length", 11, 0},      {"code", 12, 6},          {"width", 13, 13},
        {"level count", 15, 3}, {"level count 0", 15, 0}, {"level length", 19, 15},
    };
    for (const Case& c : cases) {
        auto bad = good;
        bad[c.offset] = c.value;
        EXPECT_THROW(TextureContainer{bad}, PlatformError) << c.what;
    }
    // Tries each shorter length, from no bytes at all to one byte missing.
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_THROW(TextureContainer(std::span(good.data(), size)), PlatformError) << size;
    }
    auto longer = good;
    longer.push_back(0);
    EXPECT_THROW(TextureContainer{longer}, PlatformError);
}

} // namespace
} // namespace platform
