/*
 * Creates the play field's four textures as one set and hands that same set to every caller while
 * someone still holds it. The static pointer is weak, so the set dies with its last holder and the
 * next call builds it again for the width given then. The two cleared textures register a handler
 * that repeats their clear on recovery.
 */
#include "game/playfield/FieldTextures.h"

#include "game/EmbeddedTexture.h"
#include "orvik/CTX.h"
#include "orvik/math/MathUtil.h"
#include "platform/gpu/Gpu.h"

std::weak_ptr<FieldTextures> FieldTextures::_shared;

std::shared_ptr<FieldTextures> FieldTextures::shared(int32_t screenWidth, std::string_view circlePath,
                                                     std::string_view connectionPath) {
    std::shared_ptr<FieldTextures> textures = _shared.lock();
    if (!textures) {
        textures = std::make_shared<FieldTextures>(screenWidth);
        EmbeddedTexture::upload(textures->texCircle, circlePath);
        EmbeddedTexture::upload(textures->texConnection, connectionPath);
        // Stored only after both uploads have returned, so an exception on the way leaves no
        // half-filled set to share.
        _shared = textures;
    }
    return textures;
}

int32_t FieldTextures::targetSize(int32_t screenWidth) { return MathUtil::nearestPow2(screenWidth / 2); }

FieldTextures::FieldTextures(int32_t screenWidth) {
    const int32_t side = targetSize(screenWidth);
    texTarget.createTexture(side, side, std::nullopt, true);
    clearTo(texTarget, 0);
    texTarget.setOnRecovered([](CTXTexture& texture) { clearTo(texture, 0); });
    texWhite.createTexture(WHITE_SIZE, WHITE_SIZE);
    clearTo(texWhite, 1);
    texWhite.setOnRecovered([](CTXTexture& texture) { clearTo(texture, 1); });
}

// Opaque black or white: the texture is drawn into once and the back buffer selected again.
void FieldTextures::clearTo(CTXTexture& texture, double grey) {
    platform::Gpu& gpu = *CTX::gpuContext();
    gpu.setRenderToTexture(*texture.texHandle);
    gpu.clear(grey, grey, grey, 1);
    gpu.setRenderToBackBuffer();
}
