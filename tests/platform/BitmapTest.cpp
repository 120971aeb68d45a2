#include "platform/Bitmap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/BitmapDecoder.h"
#include "platform/PlatformError.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using platform::Bitmap;
using platform::BitmapDecoder;
using platform::BitmapTransform;
using testing::ElementsAre;

namespace {

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

}  // namespace

TEST(BitmapDecoder, DecodesPngIntoPremultipliedPixels)
{
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
    const Bitmap bitmap = BitmapDecoder::decode(encodePng(2, 2, rgba));
    ASSERT_EQ(bitmap.width(), 2);
    ASSERT_EQ(bitmap.height(), 2);
    EXPECT_THAT(bitmap.pixels(), ElementsAre(0xFFFF0000u, 0x80008000u, 0x00000000u, 0xFF0A141Eu));
}

TEST(BitmapDecoder, RefusesDataThatIsNoImage)
{
    std::vector<uint8_t> truncated = encodePng(2, 2, std::vector<uint8_t>(16, 255));
    truncated.resize(truncated.size() / 2);
    for (const auto& data : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3, 4, 5}, truncated}) {
        EXPECT_THROW(BitmapDecoder::decode(data), platform::PlatformError);
    }
}

TEST(Bitmap, HalfScaleSmoothedDrawAveragesEachTwoByTwoBlock)
{
    Bitmap source(4, 2, true, 0);
    const uint32_t row[] = {0xFF000000, 0xFFFFFFFF, 0x00000000, 0x80808080};
    for (int32_t x = 0; x < 4; ++x) {
        source.setPixel(x, 0, row[x]);
        source.setPixel(x, 1, row[x]);
    }
    Bitmap half(2, 1, true, 0);
    half.draw(source, BitmapTransform::scale(0.5, 0.5), true);
    EXPECT_THAT(half.pixels(), ElementsAre(0xFF808080u, 0x40404040u));
}

TEST(Bitmap, DrawingComposesOverWhatIsThereAndKeepsOpaqueBitmapsOpaque)
{
    Bitmap opaque(1, 1, false, 0x00000000);
    EXPECT_EQ(opaque.pixel(0, 0), 0xFF000000u);
    Bitmap halfWhite(1, 1, true, 0x80808080);
    opaque.draw(halfWhite, BitmapTransform{}, false);
    EXPECT_EQ(opaque.pixel(0, 0), 0xFF808080u);
    Bitmap target(2, 2, true, 0);
    target.draw(halfWhite, BitmapTransform{0, 0, 0, 0, 0, 0}, true);
    EXPECT_THAT(target.pixels(), ElementsAre(0u, 0u, 0u, 0u)) << "a singular transform draws nothing";
}

TEST(Bitmap, RefusesSizesThatCannotExistAndReleasesItsPixels)
{
    EXPECT_THROW(Bitmap(0, 1), platform::PlatformError);
    EXPECT_THROW(Bitmap(70000, 70000), platform::PlatformError);
    Bitmap bitmap(3, 3);
    bitmap.dispose();
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_TRUE(bitmap.pixels().empty());
}
