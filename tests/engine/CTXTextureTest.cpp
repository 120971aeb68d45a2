/*
 * Checks how a texture object creates, reuses and fills its GPU texture, either from a bitmap with
 * an optional mip chain or from a compressed container read out of a byte stream. The textures
 * find the GPU through the engine that the fixture starts, so no test hands it over. Results are
 * read from the recording GPU's call log, its counts and its stored levels. Because that log is
 * shared by all textures in a test, it is cleared wherever a count has to start from zero.
 */
#include "orvik/resources/CTXTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/resources/ByteReader.h"
#include "orvik/resources/ResourceError.h"
#include "platform/gpu/TextureContainer.h"

namespace {

using platform::Bitmap;
using platform::RecordingGpu;
using platform::TextureContainer;
using platform::TextureFormat;
using Op = RecordingGpu::Op;

class CTXTextureTest : public testing::Test {
protected:
    // Starting the engine may already record calls. Clearing them here lets the tests compare
    // counts with exact numbers.
    CTXTextureTest() { gpu.clearCalls(); }
    // A destructor's body runs before its members are destroyed, so the context is reset while the
    // host it uses still exists.
    ~CTXTextureTest() override { CTX::resetForTests(); }

    // The cast holds because textures in these tests are created by the recording GPU. The handle
    // must not be null, so call this only after a creation or an upload.
    static const RecordingGpu::Texture& recorded(const CTXTexture& texture) {
        return static_cast<const RecordingGpu::Texture&>(*texture.texHandle);
    }
    // The calls of one operation, as text.
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& call : gpu.calls()) {
            // Matches by substring and keeps the order of the calls, which lets a test compare the
            // result with expected levels one by one.
            if (call.find(name) != std::string::npos) {
                found.push_back(call);
            }
        }
        return found;
    }

    TestHost host;
    // Initialized from host, so it has to be declared after it.
    RecordingGpu& gpu = host.startEngine();
};

// A container of one level; the code decides the format.
std::vector<uint8_t> container(uint8_t code, uint8_t widthLog2 = 2, uint8_t heightLog2 = 1) {
    // The top bit is masked off only to find the level's format. The container is still written
    // with the full code, so 0x84 has the layout of 4 but keeps its extra bit.
    const TextureFormat format = TextureContainer::formatOf(code & 0x7F);
    const std::vector<std::vector<uint8_t>> levels = {
        std::vector<uint8_t>(TextureContainer::levelSize(format, 1 << widthLog2, 1 << heightLog2), 0x5A)};
    return TextureContainer::write(code, widthLog2, heightLog2, levels);
}

TEST_F(CTXTextureTest, FlagsFollowCreationAndUploads) {
    CTXTexture texture;
    EXPECT_FALSE(texture.isPremultiplied());
    EXPECT_FALSE(texture.isUploaded);
    // Creating the texture reserves it but does not count as an upload; the flag waits for the
    // bitmap.
    texture.createTexture(4, 4);
    EXPECT_FALSE(texture.isUploaded);
    Bitmap bitmap(4, 4);
    EXPECT_EQ(&texture.uploadBitmapData(bitmap), &texture);
    EXPECT_TRUE(texture.isPremultiplied());
    EXPECT_TRUE(texture.isUploaded);
    const auto bytes = container(1);
    ByteReader reader(bytes);
    texture.uploadCompressed(reader);
    // A compressed upload leaves this flag alone. It is true here because of the earlier bitmap,
    // while a texture filled only from a container reports false.
    EXPECT_TRUE(texture.isPremultiplied());
}

TEST_F(CTXTextureTest, CreationReusesATextureOfTheSameSizeWhateverTheFormat) {
    CTXTexture texture;
    texture.createTexture(64, 64, std::nullopt, true);
    platform::GpuTexture* first = texture.texHandle;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->format(), TextureFormat::Bgra);
    EXPECT_TRUE(first->optimizeForRenderToTexture());
    // Only the size is compared. The different format and the missing render-to-texture request
    // are ignored, and the handle stays a Bgra texture.
    texture.createTexture(64, 64, TextureFormat::Compressed);
    EXPECT_EQ(texture.texHandle, first);
    EXPECT_EQ(gpu.count(Op::CreateTexture), 1);

    // A new height forces a replacement, and the old texture is disposed of: two creations, one
    // disposal and one live resource.
    texture.createTexture(64, 32, TextureFormat::Compressed);
    EXPECT_NE(texture.texHandle, nullptr);
    EXPECT_EQ(texture.height, 32);
    EXPECT_EQ(texture.width, 64);
    EXPECT_EQ(texture.texHandle->format(), TextureFormat::Compressed);
    EXPECT_FALSE(texture.texHandle->optimizeForRenderToTexture());
    EXPECT_EQ(gpu.count(Op::CreateTexture), 2);
    EXPECT_EQ(gpu.count(Op::Dispose), 1);
    EXPECT_EQ(gpu.resourceCount(), 1u);
}

// Each level halves both sides, and a side that has reached 1 stays there until the other does
// too. So 16x2 goes through 8x1, 4x1 and 2x1 to 1x1, which makes five levels.
TEST_F(CTXTextureTest, GeneratedMipChainsRunDownToOnePixel) {
    struct Case {
        int32_t width, height;
        std::vector<std::string> levels;
    };
    const Case cases[] = {
        {4, 4, {"0, 4x4", "1, 2x2", "2, 1x1"}},
        {1, 1, {"0, 1x1"}},
        {16, 2, {"0, 16x2", "1, 8x1", "2, 4x1", "3, 2x1", "4, 1x1"}},
        {8, 2, {"0, 8x2", "1, 4x1", "2, 2x1", "3, 1x1"}},
    };
    for (const Case& c : cases) {
        // Without this, the uploads of the cases before would be counted again.
        gpu.clearCalls();
        CTXTexture texture;
        Bitmap bitmap(c.width, c.height);
        texture.uploadBitmapData(bitmap, true);
        const auto uploads = callsOf("uploadFromBitmap");
        ASSERT_EQ(uploads.size(), c.levels.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            EXPECT_NE(uploads[i].find(c.levels[i]), std::string::npos) << uploads[i];
        }
    }
    CTXTexture large;
    Bitmap square(256, 256);
    gpu.clearCalls();
    large.uploadBitmapData(square, true);
    // 256 can be halved eight times before it reaches 1, and the full-size level makes nine.
    EXPECT_EQ(gpu.count(Op::UploadTextureLevel), 9);
}

TEST_F(CTXTextureTest, LevelsAreSmoothedHalvesOfTheSource) {
    Bitmap bitmap(2, 2, true, 0);
    // Two opaque white pixels on a transparent ground give the one-pixel level a mean of 2 · 255 /
    // 4 = 127.5 in every channel.
    bitmap.setPixel(0, 0, 0xFFFFFFFF);
    bitmap.setPixel(1, 1, 0xFFFFFFFF);
    CTXTexture texture;
    texture.uploadBitmapData(bitmap, true);
    const auto& level0 = recorded(texture).level(0);
    // Level 0 must be the source's pixels unchanged; smoothing applies only to the smaller levels.
    EXPECT_EQ(level0, std::vector<uint32_t>(bitmap.pixels().begin(), bitmap.pixels().end()));
    const auto& level1 = recorded(texture).level(1);
    ASSERT_EQ(level1.size(), 1u);
    // Half of the four pixels are white: a grey of half coverage, premultiplied.
    for (int shift = 0; shift < 32; shift += 8) {
        // 127.5 cannot be stored in a byte, so the tolerance accepts both 127 and 128.
        EXPECT_NEAR(static_cast<double>((level1[0] >> shift) & 0xFF), 127.5, 1.0) << shift;
    }
}

// The second bitmap is mostly transparent, so anything left over from the opaque one would show
// through. Comparing with a texture that has only seen the second bitmap reveals it in any level.
TEST_F(CTXTextureTest, ASecondUploadOfTheSameSizeShowsNothingOfTheFirst) {
    Bitmap opaque(8, 4, true, 0xFF20A0FF);
    Bitmap sparse(8, 4, true, 0);
    sparse.setPixel(3, 1, 0x80800000);
    sparse.setPixel(6, 2, 0xFF00FF00);
    CTXTexture reused;
    reused.uploadBitmapData(opaque, true);
    const platform::GpuTexture* first = reused.texHandle;
    reused.uploadBitmapData(sparse, true);
    EXPECT_EQ(reused.texHandle, first);
    CTXTexture fresh;
    fresh.uploadBitmapData(sparse, true);
    // An 8x4 bitmap has four levels: 8x4, 4x2, 2x1 and 1x1.
    for (uint32_t level = 0; level < 4; ++level) {
        EXPECT_EQ(recorded(reused).level(level), recorded(fresh).level(level)) << level;
    }
}

TEST_F(CTXTextureTest, AnUploadOfAnotherSizeReplacesTheTextureAndMayReleaseItsSource) {
    CTXTexture texture;
    Bitmap small(4, 4);
    // The last argument decides whether the source bitmap is released after the upload. With false
    // it keeps its width of 4; with true, further down, its width drops to 0 and it can no longer
    // be used.
    texture.uploadBitmapData(small, false, std::nullopt, false, false);
    EXPECT_EQ(small.width(), 4);
    platform::GpuTexture* first = texture.texHandle;
    Bitmap same(4, 4);
    texture.uploadBitmapData(same);
    EXPECT_EQ(texture.texHandle, first);
    // Without mip levels each upload sends one level, so two uploads into the same texture give 2.
    EXPECT_EQ(gpu.count(Op::UploadTextureLevel), 2);

    Bitmap wide(8, 2);
    texture.uploadBitmapData(wide, false, std::nullopt, false, true);
    EXPECT_EQ(texture.width, 8);
    EXPECT_EQ(texture.height, 2);
    EXPECT_EQ(gpu.count(Op::CreateTexture), 2);
    EXPECT_EQ(gpu.resourceCount(), 1u);
    EXPECT_EQ(wide.width(), 0);
}

// The flags do not simply follow the format: code 2 gives a Compressed texture with isCompressed
// false, and code 9 a Bgra texture with it true. Code 0x84 must behave like 4, since the top bit
// plays no part in the choice.
TEST_F(CTXTextureTest, CompressedHeaderChoosesFormatAndFlags) {
    struct Case {
        uint8_t code;
        TextureFormat format;
        bool compressed, alpha;
    };
    const Case cases[] = {
        {0, TextureFormat::Bgra, false, false},          {1, TextureFormat::Bgra, false, false},
        {2, TextureFormat::Compressed, false, false},    {3, TextureFormat::Compressed, true, false},
        {4, TextureFormat::CompressedAlpha, true, true}, {0x84, TextureFormat::CompressedAlpha, true, true},
        {5, TextureFormat::CompressedAlpha, true, true}, {9, TextureFormat::Bgra, true, false},
    };
    for (const Case& c : cases) {
        CTXTexture texture;
        const auto bytes = container(c.code, 3, 1);
        ByteReader reader(bytes);
        EXPECT_EQ(&texture.uploadCompressed(reader), &texture);
        // The conversion to int makes a failure print the code as a number, as a uint8_t would be
        // printed as a character.
        EXPECT_EQ(texture.texHandle->format(), c.format) << int{c.code};
        EXPECT_EQ(texture.isCompressed, c.compressed) << int{c.code};
        EXPECT_EQ(texture.isCompressedAlpha, c.alpha) << int{c.code};
        EXPECT_EQ(texture.width, 8);
        EXPECT_EQ(texture.height, 2);
        EXPECT_TRUE(texture.isUploaded);
        EXPECT_FALSE(texture.isPremultiplied());
    }
}

// Code 2 alone leaves isCompressed false, so the true seen here comes from the first upload. That
// flag is only ever raised by these two uploads, while the alpha flag is set anew by each.
TEST_F(CTXTextureTest, CompressedUploadsKeepIsCompressedAndClearTheAlphaFlag) {
    CTXTexture texture;
    const auto alpha = container(4);
    ByteReader alphaReader(alpha);
    texture.uploadCompressed(alphaReader);
    const auto plain = container(2);
    ByteReader plainReader(plain);
    texture.uploadCompressed(plainReader);
    EXPECT_TRUE(texture.isCompressed);
    EXPECT_FALSE(texture.isCompressedAlpha);
}

TEST_F(CTXTextureTest, TheContainerIsReadFromTheReadPositionAndHandedOverWhole) {
    std::vector<uint8_t> bytes = {1, 2, 3};
    const auto inner = container(1);
    bytes.insert(bytes.end(), inner.begin(), inner.end());
    bytes.push_back(0xEE); // whatever follows the container stays out
    ByteReader reader(bytes);
    // Skips the three leading bytes. An upload that started at the beginning of the data would not
    // find the signature.
    reader.setPosition(3);
    CTXTexture texture;
    texture.uploadCompressed(reader);
    // The recorded data equals the container alone, without the bytes before it and without the
    // trailing 0xEE, so its end has to be worked out from the container itself.
    EXPECT_EQ(recorded(texture).compressedData(), inner);
    EXPECT_EQ(texture.texHandle->format(), TextureFormat::Bgra);
}

TEST_F(CTXTextureTest, DataThatIsNoContainerStreamFailsAndChangesNothing) {
    auto wrongSignature = container(4);
    wrongSignature[1] = 'Y';
    auto wrongMarker = container(4);
    // Leaves the signature intact and spoils only the seventh byte, so that the second check is
    // reached and tested separately.
    wrongMarker[6] = 254;
    for (const auto& bytes : {wrongSignature, wrongMarker}) {
        CTXTexture texture;
        ByteReader reader(bytes);
        // Caught by hand and not with EXPECT_THROW, because the message is checked as well.
        try {
            texture.uploadCompressed(reader);
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find("not a stream"), std::string::npos) << error.what();
        }
        // Both kinds of bad data are rejected after exactly seven bytes have been read, and the
        // position is not put back. A caller who wants to try something else has to restore it.
        EXPECT_EQ(reader.position(), 7u);
        EXPECT_FALSE(texture.isUploaded);
        EXPECT_FALSE(texture.isCompressedAlpha);
        EXPECT_EQ(texture.texHandle, nullptr);
    }
    EXPECT_EQ(gpu.count(Op::CreateTexture), 0);

    const auto whole = container(4);
    // Cuts the container at each length from 0 to 14 bytes. Each cut must end in a ResourceError
    // before a texture is created.
    for (std::size_t size = 0; size < 15; ++size) {
        CTXTexture texture;
        ByteReader truncated(std::span(whole.data(), size));
        EXPECT_THROW(texture.uploadCompressed(truncated), ResourceError) << size;
        EXPECT_EQ(texture.texHandle, nullptr);
    }
}

TEST_F(CTXTextureTest, BindAtSetsTheSamplerSlotAndClearsItWithoutATexture) {
    CTXTexture texture;
    texture.createTexture(4, 4);
    EXPECT_EQ(&texture.bindAt(3), &texture);
    EXPECT_EQ(gpu.texture(3), texture.texHandle);
    // Without an argument the slot is 0. This also fills that slot, so the null found there at the
    // end shows that binding an object without a texture clears it.
    texture.bindAt();
    EXPECT_EQ(gpu.texture(0), texture.texHandle);
    CTXTexture never;
    never.bindAt(0);
    EXPECT_EQ(gpu.texture(0), nullptr);
}

} // namespace
