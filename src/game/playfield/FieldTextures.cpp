/*
 * Builds the textures on the first request and hands the same set to later callers for as long as
 * somebody still owns it. The two images are decoded from embedded assets, while the render target
 * and the white texture get their content from a GPU clear, which has to be repeated whenever they
 * are recovered.
 */
#include "game/playfield/FieldTextures.h"

#include "orvik/CTX.h"
#include "orvik/math/MathUtil.h"
#include "platform/BitmapDecoder.h"
#include "platform/gpu/Gpu.h"
#include "util/Assets.h"

#include <stdexcept>
#include <string>

std::weak_ptr<FieldTextures> FieldTextures::_shared;

namespace {

platform::Bitmap loadImage(std::string_view path) {
    const auto bytes = Assets::find(path);
    if (!bytes) {
        throw std::runtime_error("missing image " + std::string(path));
    }
    return platform::BitmapDecoder::decode(*bytes);
}

}  // namespace

std::shared_ptr<FieldTextures> FieldTextures::shared(int32_t screenWidth, std::string_view circlePath,
                                                     std::string_view connectionPath) {
    // Locking the weak pointer first yields an owning one, so the set can't vanish between the
    // test and the return.
    std::shared_ptr<FieldTextures> textures = _shared.lock();
    if (!textures) {
        platform::Bitmap circle = loadImage(circlePath);
        platform::Bitmap connection = loadImage(connectionPath);
        textures = std::make_shared<FieldTextures>(screenWidth, circle, connection);
        _shared = textures;
    }
    return textures;
}

// The halving is integer division, so a width of 1081 passes 540 on.
int32_t FieldTextures::targetSize(int32_t screenWidth) { return MathUtil::nearestPow2(screenWidth / 2); }

FieldTextures::FieldTextures(int32_t screenWidth, platform::Bitmap& circle, platform::Bitmap& connection) {
    const int32_t side = targetSize(screenWidth);
    texTarget.createTexture(side, side, std::nullopt, true);
    clearTo(texTarget, 0);
    // The handler captures nothing and works on the texture it is given, so it holds no pointer to
    // this object.
    texTarget.setOnRecovered([](CTXTexture& texture) { clearTo(texture, 0); });
    texWhite.createTexture(WHITE_SIZE, WHITE_SIZE);
    clearTo(texWhite, 1);
    texWhite.setOnRecovered([](CTXTexture& texture) { clearTo(texture, 1); });
    texCircle.uploadBitmapData(circle, true, std::nullopt, false, true);
    texConnection.uploadBitmapData(connection, true, std::nullopt, false, true);
}

// Opaque black or white: the texture is drawn into once and the back buffer selected again.
void FieldTextures::clearTo(CTXTexture& texture, double grey) {
    platform::Gpu& gpu = *CTX::gpuContext();
    gpu.setRenderToTexture(*texture.texHandle);
    gpu.clear(grey, grey, grey, 1);
    gpu.setRenderToBackBuffer();
}
