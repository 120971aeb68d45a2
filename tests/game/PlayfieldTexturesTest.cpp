/*
 * Checks the play field's textures through the calls and data that a recording GPU keeps: the
 * render target's size, the clearing of target and white texture, the upload of the two images,
 * and the sharing of one set. Several tests then replace the GPU context and look at the same
 * texture objects again, because their contents have to come back without the owner doing
 * anything. Helpers reach from a texture to its recorded counterpart and search the call list for
 * an unbroken run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/GameAssets.h"
#include "game/PlayfieldFixture.h"
#include "game/playfield/FieldTextures.h"
#include "util/Assets.h"

namespace {

using platform::RecordingGpu;
using Op = RecordingGpu::Op;

class PlayfieldTexturesTest : public PlayfieldFixture {
protected:
    FieldTextures make(int32_t screenWidth) { return FieldTextures(screenWidth); }
    // Follows texHandle at each call, so after a context change it yields the handle the texture
    // holds then. The reference cast throws std::bad_cast if that is not a recording texture.
    static const RecordingGpu::Texture& recorded(const CTXTexture& texture) {
        return dynamic_cast<const RecordingGpu::Texture&>(*texture.texHandle);
    }
    // The calls that draw into the texture: selected, cleared, the back buffer selected again.
    static std::vector<std::string> clearCalls(const CTXTexture& texture, const std::string& grey) {
        // The texture's recorded name is read here, so the list has to be built after the context
        // change it is meant to check.
        return {"setRenderToTexture(" + recorded(texture).name() + ", false, 0)",
                "clear(" + grey + ", " + grey + ", " + grey + ", 1, 1, 0)", "setRenderToBackBuffer()"};
    }
    // The run must appear without a gap: another call between selecting, clearing and switching
    // back makes the search fail.
    static bool contains(const std::vector<std::string>& calls, const std::vector<std::string>& run) {
        return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
    }
};

TEST_F(PlayfieldTexturesTest, TheRenderTargetIsThePowerOfTwoAtOrAboveHalfTheWidth) {
    // Half of 720 is 360, which rounds up to 512; half of 512 is 256, already a power of two, and
    // stays.
    const struct {
        int32_t screenWidth;
        int32_t side;
    } cases[] = {{720, 512}, {640, 512}, {512, 256}, {1080, 1024}, {360, 256}, {1920, 1024}, {2100, 2048}};
    for (const auto& c : cases) {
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
    // One switch back for each of the two cleared textures, and none from anything else made so
    // far.
    EXPECT_EQ(gpu().count(Op::SetRenderToBackBuffer), 2);

    // Nothing touches the textures between the loss and the checks, so the repeated clears must
    // come from the context change itself.
    RecordingGpu& replacement = replaceContext();
    EXPECT_EQ(textures.texTarget.width, 512);
    EXPECT_TRUE(recorded(textures.texTarget).optimizeForRenderToTexture());
    EXPECT_TRUE(contains(replacement.calls(), clearCalls(textures.texTarget, "0")));
    EXPECT_TRUE(contains(replacement.calls(), clearCalls(textures.texWhite, "1")));
}

// The baked containers go to the GPU as they are embedded, every mip level in them, and again
// into a new context; nothing is decoded or scaled at start.
TEST_F(PlayfieldTexturesTest, ImagesAreTheEmbeddedContainersWithTheirWholeMipChainInEveryContext) {
    const auto textures = FieldTextures::shared(720, GameAssets::IMG_CIRCLE, GameAssets::IMG_CONNECTION);
    // Pointers to the texture objects, not to their handles, so both passes check the same two
    // objects.
    const std::pair<const CTXTexture*, std::string_view> images[] = {
        {&textures->texCircle, GameAssets::IMG_CIRCLE},
        {&textures->texConnection, GameAssets::IMG_CONNECTION}};
    for (const bool replaced : {false, true}) {
        if (replaced) {
            replaceContext();
        }
        for (const auto& [texture, path] : images) {
            SCOPED_TRACE(std::string(path) + (replaced ? " in a new context" : ""));
            const auto embedded = Assets::find(path);
            ASSERT_TRUE(embedded.has_value());
            const std::vector<uint8_t>& uploaded = recorded(*texture).compressedData();
            EXPECT_TRUE(std::equal(uploaded.begin(), uploaded.end(), embedded->begin(), embedded->end()));
            EXPECT_EQ(platform::TextureContainer(uploaded).levels().size(), 9u); // 256 down to 1
            // Level 0 holds no separately uploaded pixels: the image arrived only as compressed
            // data.
            EXPECT_EQ(recorded(*texture).level(0).size(), 0u);
        }
    }
    EXPECT_EQ(gpu().count(Op::UploadTextureLevel), 0);
}

TEST_F(PlayfieldTexturesTest, TheSharedTexturesAreMadeOnceAndKeepTheirFirstSize) {
    const auto first = FieldTextures::shared(720, GameAssets::IMG_CIRCLE, GameAssets::IMG_CONNECTION);
    // Counted after the first call, so a texture made by the second would raise it.
    const int64_t made = gpu().count(Op::CreateTexture);
    const auto later = FieldTextures::shared(1080, GameAssets::IMG_CIRCLE, GameAssets::IMG_CONNECTION);
    EXPECT_EQ(first, later);
    // A width of 1080 would give 1024 by itself; 512 shows that the second call's width had no
    // effect.
    EXPECT_EQ(later->texTarget.width, 512);
    EXPECT_EQ(gpu().count(Op::CreateTexture), made);
}

TEST_F(PlayfieldTexturesTest, AMissingImageIsAClearError) {
    // The error leaves shared() itself, so the caller never receives a set with an image lacking.
    EXPECT_THROW(FieldTextures::shared(720, "images/none.png", "images/none.png"), std::runtime_error);
}

} // namespace
