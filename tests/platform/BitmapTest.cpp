/*
 * Checks the decoding of PNG data into premultiplied 32-bit pixels and the drawing, limits and
 * release of Bitmap. Test images are built in memory: encodePng makes real PNG files, and other
 * helpers forge headers or cut data short. Refusal cases run through one table that ties each
 * input to a part of the error message, so an input refused for the wrong reason fails too. The
 * drawing tests use bitmaps small enough to check each pixel by hand.
 */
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

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png;
    // The writer hands its output to the callback, which appends it to the vector passed as
    // context. The last argument is the row stride, 4 bytes per pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

} // namespace

TEST(BitmapDecoder, DecodesPngIntoPremultipliedPixels) {
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
    const Bitmap bitmap = BitmapDecoder::decode(encodePng(2, 2, rgba));
    ASSERT_EQ(bitmap.width(), 2);
    ASSERT_EQ(bitmap.height(), 2);
    // Pixels read as alpha, red, green, blue, with colour scaled by alpha: green 255 at alpha 128
    // becomes 0x80. The fully transparent blue pixel turns into 0, so its colour cannot be
    // recovered.
    EXPECT_THAT(bitmap.pixels(), ElementsAre(0xFFFF0000u, 0x80008000u, 0x00000000u, 0xFF0A141Eu));
}

namespace {

// The 14-byte file header and the 40-byte info header of a BMP file claiming width × height
// pixels, padded with zeros to fileSize bytes.
std::vector<uint8_t> bmpFile(uint32_t width, uint32_t height, uint16_t bitsPerPixel, std::size_t fileSize) {
    std::vector<uint8_t> bytes(fileSize, 0);
    // Writes the low byte first, as BMP fields require, whatever the byte order of the machine.
    const auto put = [&bytes](std::size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(fileSize), 4);
    // Pixel data starts right after the two headers: 14 + 40 = 54. A fileSize below 54 would make
    // the writes run past the vector.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, bitsPerPixel, 2);
    return bytes;
}

// A valid PNG whose header is made to claim another size.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = encodePng(1, 1, {1, 2, 3, 4});
    for (int i = 0; i < 4; ++i) {
        // Width and height follow the 8-byte signature and the 8 bytes of chunk length and type,
        // high byte first. The chunk's checksum is not updated, so these files can only serve
        // cases where the size is refused first.
        png[16 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

struct RefusedImage {
    const char* name;
    std::vector<uint8_t> data;
    const char* reason;
};

std::vector<uint8_t> truncatedPng() {
    std::vector<uint8_t> png = encodePng(2, 2, std::vector<uint8_t>(16, 255));
    // Half the file still holds the complete header, so the expected reason is a failed decode and
    // not a missing header.
    png.resize(png.size() / 2);
    return png;
}

} // namespace

TEST(BitmapDecoder, RefusesWhatIsNoPngAndSizesBeyondTheLimitBeforeDecoding) {
    const RefusedImage cases[] = {
        {"empty", {}, "empty"},
        {"five bytes", {1, 2, 3, 4, 5}, "not a PNG"},
        {"truncated PNG", truncatedPng(), "does not decode"},
        {"PNG signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "no image header"},
        // Once read out of bounds by a JPEG decoder.
        {"9-byte JPEG", {0xFF, 0xD8, 0xFF, 0xC4, 0x18, 0x00, 0x00, 0xFF, 0x30}, "not a PNG"},
        // Once made the decoder allocate 1.8 GB.
        {"BMP asking 1.8 GB", bmpFile(30000, 15000, 32, 176), "not a PNG"},
        // Once accepted as a bitmap of 16,580,601 x 5.
        {"BMP of 16580601 x 5", bmpFile(16580601, 5, 1, 350), "not a PNG"},
        // Found by fuzzing: the decoder copied the empty chunk to a null pointer.
        {"PNG with an empty first data chunk",
         {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
          0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
          0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78,
          0x5E, 0x63, 0x60, 0xF8, 0x38, 0xF0, 0x1F, 0x00, 0x14, 0x01, 0x01, 0xFF, 0xCD, 0x74,
          0x01, 0x6A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82},
         "empty image data chunk"},
        // Found by fuzzing: the decoder fails on it without naming a reason.
        {"PNG that fails without a reason",
         {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
          0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
          0x00, 0x1F, 0x15, 0xC4, 0x00, 0x89, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
          0x5E, 0x63, 0x60, 0xF8, 0xCF, 0xF0, 0x1F, 0x00, 0x04, 0x01, 0x01, 0xFF, 0xCD, 0x74,
          0x01, 0x6A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82},
         "does not decode"},
        {"PNG too wide", pngClaiming(4097, 1), "4097x1 pixels is larger than 4096"},
        {"PNG of 4 gigapixels", pngClaiming(65536, 65536), "65536x65536 pixels is larger"},
    };
    for (const RefusedImage& refused : cases) {
        // The call is wrapped in a lambda because ThrowsMessage has to run it itself to catch the
        // exception. The reason needs to be only a part of the message.
        EXPECT_THAT([&] { BitmapDecoder::decode(refused.data); },
                    testing::ThrowsMessage<platform::PlatformError>(testing::HasSubstr(refused.reason)))
            << refused.name;
    }
}

TEST(BitmapDecoder, DecodesAPngAsLargeAsTheLimit) {
    const int side = BitmapDecoder::MAX_SIDE;
    // The limit is inclusive: a side of exactly MAX_SIDE must pass. One row keeps the image small,
    // at 4 bytes for each of its pixels.
    const Bitmap bitmap = BitmapDecoder::decode(encodePng(side, 1, std::vector<uint8_t>(4 * side, 255)));
    EXPECT_EQ(bitmap.width(), side);
    EXPECT_EQ(bitmap.pixel(side - 1, 0), 0xFFFFFFFFu);
}

TEST(Bitmap, HalfScaleSmoothedDrawAveragesEachTwoByTwoBlock) {
    Bitmap source(4, 2, true, 0);
    const uint32_t row[] = {0xFF000000, 0xFFFFFFFF, 0x00000000, 0x80808080};
    for (int32_t x = 0; x < 4; ++x) {
        source.setPixel(x, 0, row[x]);
        source.setPixel(x, 1, row[x]);
    }
    Bitmap half(2, 1, true, 0);
    half.draw(source, BitmapTransform::scale(0.5, 0.5), true);
    // Both rows are equal, so each block averages two neighbours. Black and white give 127.5,
    // rounded up to 0x80, with alpha still 0xFF; transparent and 0x80808080 give 0x40 in each
    // channel.
    EXPECT_THAT(half.pixels(), ElementsAre(0xFF808080u, 0x40404040u));
}

TEST(Bitmap, DrawingComposesOverWhatIsThereAndKeepsOpaqueBitmapsOpaque) {
    Bitmap opaque(1, 1, false, 0x00000000);
    // The third constructor argument switches transparency off, which forces alpha to 0xFF even
    // for a fill value of 0.
    EXPECT_EQ(opaque.pixel(0, 0), 0xFF000000u);
    Bitmap halfWhite(1, 1, true, 0x80808080);
    opaque.draw(halfWhite, BitmapTransform{}, false);
    // Premultiplied source-over adds the source to what remains of the target: colour is 0x80 + 0,
    // and alpha is 0x80 + 0x7F = 0xFF.
    EXPECT_EQ(opaque.pixel(0, 0), 0xFF808080u);
    Bitmap target(2, 2, true, 0);
    target.draw(halfWhite, BitmapTransform{0, 0, 0, 0, 0, 0}, true);
    EXPECT_THAT(target.pixels(), ElementsAre(0u, 0u, 0u, 0u)) << "a singular transform draws nothing";
}

TEST(Bitmap, RefusesSizesThatCannotExistAndReleasesItsPixels) {
    EXPECT_THROW(Bitmap(0, 1), platform::PlatformError);
    // The product is 4,900,000,000; in 32 bits it would wrap to 605,032,704 and pass for a
    // possible size.
    EXPECT_THROW(Bitmap(70000, 70000), platform::PlatformError);
    Bitmap bitmap(3, 3);
    bitmap.dispose();
    // After dispose the object can still be queried and reports itself as empty.
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_TRUE(bitmap.pixels().empty());
}
