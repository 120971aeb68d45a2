/*
 * Checks how the play field's textures are made: the render target's size, the clears of the
 * target and the white texture, the images' mip levels, the rebuild in a replacement context and
 * the shared instance. The evidence comes from the recording GPU, partly from the recorded
 * textures behind the handles and partly from its call log. The handles are looked up at each
 * check, so after a context loss the same FieldTextures object shows its new textures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameAssets.h"
#include "game/playfield/FieldTextures.h"
#include "game/PlayfieldFixture.h"

namespace {

using platform::RecordingGpu;
using Op = RecordingGpu::Op;

class PlayfieldTexturesTest : public PlayfieldFixture {
protected:
    FieldTextures make(int32_t screenWidth) {
        platform::Bitmap circle = image();
        platform::Bitmap connection = image();
        return FieldTextures(screenWidth, circle, connection);
    }
    static const RecordingGpu::Texture& recorded(const CTXTexture& texture) {
        // Casting to a reference throws std::bad_cast on a handle of another type, so a wrong type
        // fails the test there.
        return dynamic_cast<const RecordingGpu::Texture&>(*texture.texHandle);
    }
    // The calls that draw into the texture: selected, cleared, the back buffer selected again.
    static std::vector<std::string> clearCalls(const CTXTexture& texture, const std::string& grey) {
        return {"setRenderToTexture(" + recorded(texture).name() + ", false, 0)",
                "clear(" + grey + ", " + grey + ", " + grey + ", 1, 1, 0)", "setRenderToBackBuffer()"};
    }
    static bool contains(const std::vector<std::string>& calls, const std::vector<std::string>& run) {
        // The run must be unbroken and in this order; a single call in between makes the search
        // fail.
        return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
    }
};

TEST_F(PlayfieldTexturesTest, TheRenderTargetIsThePowerOfTwoAtOrAboveHalfTheWidth) {
    const struct {
        int32_t screenWidth;
        int32_t side;
    } cases[] = {{720, 512}, {640, 512}, {512, 256}, {1080, 1024}, {360, 256}, {1920, 1024}, {2100, 2048}};
    for (const auto& c : cases) {
        // Half of 720 is 360, which goes up to 512; half of 512 is 256, already a power of two,
        // and stays.
        EXPECT_EQ(FieldTextures::targetSize(c.screenWidth), c.side) << c.screenWidth;
    }
    const FieldTextures textures = make(720);
    EXPECT_EQ(textures.texTarget.width, 512);
    EXPECT_EQ(textures.texTarget.height, 512);
    EXPECT_TRUE(recorded(textures.texTarget).optimizeForRenderToTexture());
    EXPECT_EQ(textures.texWhite.width, 4);
    EXPECT_EQ(textures.texWhite.height, 4);
    EXPECT_FALSE(recorded(textures.texWhite).optimizeForRenderToTexture());
}

TEST_F(PlayfieldTexturesTest, TargetAndWhiteAreClearedOpaqueAtCreationAndAgainInANewContext) {
    const FieldTextures textures = make(720);
    EXPECT_TRUE(contains(gpu().calls(), clearCalls(textures.texTarget, "0")));
    EXPECT_TRUE(contains(gpu().calls(), clearCalls(textures.texWhite, "1")));
    // One return to the back buffer for each of the two cleared textures.
    EXPECT_EQ(gpu().count(Op::SetRenderToBackBuffer), 2);

    // The clears are looked for in the replacement's own log, so those made at creation cannot
    // satisfy the checks.
    RecordingGpu& replacement = replaceContext();
    EXPECT_EQ(textures.texTarget.width, 512);
    EXPECT_TRUE(recorded(textures.texTarget).optimizeForRenderToTexture());
    EXPECT_TRUE(contains(replacement.calls(), clearCalls(textures.texTarget, "0")));
    EXPECT_TRUE(contains(replacement.calls(), clearCalls(textures.texWhite, "1")));
    // The images come back from the pixels the textures keep, every mip level of them.
    EXPECT_EQ(recorded(textures.texCircle).level(3).size(), 1u);
    EXPECT_EQ(recorded(textures.texConnection).level(0).size(), 64u);
}

TEST_F(PlayfieldTexturesTest, ImagesAreUploadedWithMipLevels) {
    const FieldTextures textures = make(720);
    // 8 × 8 down to 1 × 1.
    for (uint32_t level = 0; level < 4; ++level) {
        // Both sides halve at each level, so the pixel count falls by four: 64, 16, 4, 1.
        EXPECT_EQ(recorded(textures.texCircle).level(level).size(), 64u >> (2 * level)) << level;
        EXPECT_EQ(recorded(textures.texConnection).level(level).size(), 64u >> (2 * level)) << level;
    }
    EXPECT_TRUE(textures.texCircle.isPremultiplied());
}

TEST_F(PlayfieldTexturesTest, TheSharedTexturesAreMadeOnceAndKeepTheirFirstSize) {
    const auto first = FieldTextures::shared(720, GameAssets::IMG_CIRCLE, GameAssets::IMG_CONNECTION);
    const int64_t made = gpu().count(Op::CreateTexture);
    // A width of 1080 would call for a 1024 target, so the 512 found below shows that the first
    // size stands.
    const auto later = FieldTextures::shared(1080, GameAssets::IMG_CIRCLE, GameAssets::IMG_CONNECTION);
    EXPECT_EQ(first, later);
    EXPECT_EQ(later->texTarget.width, 512);
    EXPECT_EQ(gpu().count(Op::CreateTexture), made);
}

TEST_F(PlayfieldTexturesTest, AMissingImageIsAClearError) {
    EXPECT_THROW(FieldTextures::shared(720, "images/none.png", "images/none.png"), std::runtime_error);
}

}  // namespace
