// Small scenes drawn by the engine on real GL, compared with committed reference images, and drawn
// again after a forced loss of the GPU context (golden/GoldenScene.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "golden/GoldenScene.h"
#include "lxtwriter/S3tcEncoder.h"
#include "orvik/BasicShader.h"
#include "orvik/CTX.h"
#include "orvik/resources/ByteReader.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/Bitmap.h"
#include "platform/gpu/Gpu.h"
#include "platform/gpu/TextureContainer.h"

namespace {

using golden::GoldenScene;
using golden::paint;
using platform::Bitmap;
using platform::BlendFactor;
using platform::CompareMode;

// An orange disc fading out towards its edge, held premultiplied.
Bitmap softDisc() {
    // Each pixel is measured at its centre, so x = 0..31 maps to -0.97..0.97 and the disc is
    // symmetrical. Alpha is one minus the distance from the middle, clamped because the corners
    // lie further out than the radius. Pixel (15, 15) has distance 0.044 and alpha 0.956, stored
    // as 244 with red 244, green 122 and blue 24.
    return paint(32, 32, [](int32_t x, int32_t y) {
        const double dx = (x + 0.5) / 16 - 1;
        const double dy = (y + 0.5) / 16 - 1;
        const double alpha = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
        const auto a = static_cast<uint32_t>(std::lround(alpha * 255));
        // Multiplying before rounding rounds each channel once. With c at most 1, no channel can
        // exceed the alpha, which premultiplied data requires.
        const auto premultiplied = [&](double c) {
            return static_cast<uint32_t>(std::lround(c * alpha * 255));
        };
        return a << 24 | premultiplied(1.0) << 16 | premultiplied(0.5) << 8 | premultiplied(0.1);
    });
}

// A container of one level of the image, block-compressed in the format of `code`.
std::vector<uint8_t> compressedContainer(uint8_t code, const Bitmap& image) {
    const auto format = platform::TextureContainer::formatOf(code);
    const std::vector<std::vector<uint8_t>> levels = {platform::S3tcEncoder::encode(format, image)};
    // The container takes each side as a power of two, read from the count of trailing zero bits:
    // 32 gives 5. This holds only for sides that are powers of two; 48 would give 4, the exponent
    // of 16.
    return platform::TextureContainer::write(
        code, static_cast<uint8_t>(std::countr_zero(uint32_t(image.width()))),
        static_cast<uint8_t>(std::countr_zero(uint32_t(image.height()))), levels);
}

TEST_F(GoldenScene, VertexColours) {
    // Red, green, blue and white run counter-clockwise from the bottom left. Both triangles share
    // the diagonal from red to blue and wind the same way. Cutting the square along the other
    // diagonal would blend the colours differently and change the picture.
    CTXMesh mesh(false, true, false);
    mesh.pushNamedData(-1, -1, 0, 0, 0, 0, 1, 0, 0, 1)
        .pushNamedData(1, -1, 0, 0, 0, 0, 0, 1, 0, 1)
        .pushNamedData(1, 1, 0, 0, 0, 0, 0, 0, 1, 1)
        .pushNamedData(-1, 1, 0, 0, 0, 0, 1, 1, 1, 1)
        .pushTriangle(0, 2, 1)
        .pushTriangle(0, 3, 2);
    BasicShader shader(mesh);
    CTX::ctx().clearColor().setXYZ(0.1, 0.1, 0.1);
    expectScene("vertex-colours", [&] {
        // Blending is set inside the callback because the scene is drawn more than once, and each
        // drawing has to establish the state it relies on.
        CTX::ctx().setBlendMode(BlendFactor::One, BlendFactor::Zero);
        drawMesh(shader, mesh, place(0, 0, 48));
    });
}

TEST_F(GoldenScene, TexturedRingsWithMipLevels) {
    // A checker of single pixels: the large ring shows it, the small one samples a level where it
    // has blurred to purple.
    Bitmap checker =
        paint(64, 64, [](int32_t x, int32_t y) { return (x + y) % 2 == 0 ? 0xFFFF2020u : 0xFF2020FFu; });
    // Each 2 × 2 block of the checker holds two pixels of either colour, so averaging it gives
    // about (143, 32, 143) throughout.
    CTXTexture texture;
    texture.uploadBitmapData(checker, true, std::nullopt, false, true);
    const auto ring = CTXMesh::ring(16, 0.3, false, false, true);
    BasicShader shader(*ring, true, false, true, true);
    expectScene("textured-ring-mip-levels", [&] {
        CTX::ctx().setBlendMode(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
        drawMesh(shader, *ring, place(-8, 8, 56), &texture);
        drawMesh(shader, *ring, place(46, -46, 12), &texture);
    });
}

TEST_F(GoldenScene, PremultipliedTexture) {
    Bitmap disc = softDisc();
    CTXTexture texture;
    texture.uploadBitmapData(disc, true);
    const auto quad = CTXMesh::quad(false, false, true);
    // The two shaders differ only in the fourth argument, which divides the sampled colour by its
    // alpha before blending multiplies it again. Full red at alpha 0.5 is stored as 0.5: divided,
    // it contributes 0.5 to the screen, undivided only 0.25.
    BasicShader premultiplied(*quad, true, false, true, true);
    BasicShader undivided(*quad, true, false, false, true);
    CTX::ctx().clearColor().setXYZ(0.2, 0.3, 0.6);
    expectScene("premultiplied-texture", [&] {
        CTX::ctx().setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
        drawMesh(premultiplied, *quad, place(-30, 0, 30), &texture);
        // Without the division the colour is weighted by alpha twice: a dark rim.
        drawMesh(undivided, *quad, place(30, 0, 30), &texture);
    });
}

TEST_F(GoldenScene, CompressedTextures) {
    // Tiles of 8 pixels line up with the 4 × 4 blocks of the compression, so each block holds a
    // single colour and no tile edge is smeared by the encoder.
    const Bitmap tiles = paint(
        32, 32, [](int32_t x, int32_t y) { return ((x / 8 + y / 8) % 2 == 0) ? 0xFFE0E0E0u : 0xFF208040u; });
    const auto opaqueBytes = compressedContainer(platform::TextureContainer::CODE_DXT1, tiles);
    // The disc needs the graded alpha of DXT5; DXT1 can store at most one bit of it.
    const auto alphaBytes = compressedContainer(platform::TextureContainer::CODE_DXT5, softDisc());
    ByteReader opaqueReader(opaqueBytes);
    ByteReader alphaReader(alphaBytes);
    CTXTexture opaque;
    opaque.uploadCompressed(opaqueReader);
    CTXTexture alpha;
    alpha.uploadCompressed(alphaReader);
    const auto quad = CTXMesh::quad(false, false, true);
    BasicShader tiled(*quad, false, false, false, false, 0, true);
    // The disc is still premultiplied after compression and so needs the division; the tiles are
    // opaque and do without.
    BasicShader disc(*quad, true, false, true, false, 0, true);
    CTX::ctx().clearColor().setXYZ(0.2, 0.3, 0.6);
    expectScene("compressed-textures", [&] {
        CTX::ctx().setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
        drawMesh(tiled, *quad, place(-30, 0, 26), &opaque);
        drawMesh(disc, *quad, place(30, 0, 30), &alpha);
    });
}

TEST_F(GoldenScene, TintAndOffset) {
    // Premultiplied, the right half's 0x40 at alpha 0x80 divides back to about 0x80, so both
    // halves have the same grey and differ only in opacity.
    Bitmap grey = paint(8, 8, [](int32_t x, int32_t) { return x < 4 ? 0xFF808080u : 0x80404040u; });
    CTXTexture texture;
    texture.uploadBitmapData(grey);
    const auto quad = CTXMesh::quad(false, false, true);
    BasicShader tinted(*quad, false, false, true);
    tinted.setColorTint(2, 0.5, 0, 1);
    BasicShader offset(*quad, false, false, true);
    offset.setColorOffset(0, 0, 1, 0);
    BasicShader glowing(*quad, false, false, true);
    glowing.setColorTint(3, 3, 3, 1);
    expectScene("tint-and-offset", [&] {
        // The callback ends in additive blending, so the mode for the first two quads must be set
        // anew at each drawing.
        CTX::ctx().setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
        drawMesh(tinted, *quad, place(-32, 32, 24), &texture);
        drawMesh(offset, *quad, place(32, 32, 24), &texture);
        CTX::ctx().setBlendMode(BlendFactor::SourceAlpha, BlendFactor::One);
        drawMesh(glowing, *quad, place(0, -32, 24), &texture);
    });
}

TEST_F(GoldenScene, AlphaTest) {
    // Alpha falls from left to right; the test cuts it at one half.
    Bitmap ramp = paint(32, 32, [](int32_t x, int32_t y) {
        // Alpha is 0 in column 0 and 255 in column 31. Columns 15 and 16 hold 123 and 131, so the
        // threshold of one half falls between them.
        const auto a = static_cast<uint32_t>(x * 255 / 31);
        // Bands of 8 rows alternate between full and half green. Neither exceeds the alpha, so the
        // texels are valid premultiplied colours.
        const uint32_t green = (y / 8) % 2 == 0 ? a : a / 2;
        return a << 24 | green << 8 | a;
    });
    CTXTexture texture;
    texture.uploadBitmapData(ramp);
    const auto quad = CTXMesh::quad(false, false, true);
    BasicShader tested(*quad, false, false, true, false, 0, false, 0.5);
    // The same texture without a threshold, for comparison: texels below one half still blend in
    // faintly here.
    BasicShader untested(*quad, false, false, true);
    CTX::ctx().clearColor().setXYZ(0.3, 0.3, 0.3);
    expectScene("alpha-test", [&] {
        CTX::ctx().setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
        drawMesh(tested, *quad, place(0, 32, 28), &texture);
        drawMesh(untested, *quad, place(0, -32, 28), &texture);
    });
}

TEST_F(GoldenScene, LitSphere) {
    const auto sphere = CTXMesh::sphere(16, 33, true, true, false);
    BasicShader shader(*sphere);
    shader.setAmbientLight(0.1, 0.05, 0.1).setLightColor(1, 0.9, 0.7);
    shader.setLightDir(-1, 1, 1);
    // A quarter turn about x brings the poles onto the view axis; normals turn with it.
    M44 rotation;
    // The determinant is 1, so this is a pure rotation without mirroring or scaling, and normals
    // turned by it keep their length.
    rotation.setRotRaw(1, 0, 0, 0, 0, -1, 0, 1, 0);
    CTX::ctx().clearColor().setXYZ(0, 0, 0);
    expectScene("lit-sphere", [&] {
        CTX::ctx().setBlendMode(BlendFactor::One, BlendFactor::Zero);
        // Blending overwrites here, so without the depth test triangles of the far side could
        // cover the near side, depending on their order in the mesh.
        CTX::ctx().setDepthTest(true, CompareMode::Less);
        shader.setMatrix(place(0, 0, 25).mul(rotation));
        // A compile (the first bind, or one after a context loss) starts the rotation from the matrix.
        shader.bind();
        // Set after the bind, since a compile there would replace it with one taken from the
        // matrix, which includes the scale of place().
        shader.setRotMatrix(rotation);
        shader.updateConstants();
        sphere->bind();
        sphere->draw();
        sphere->clearBinds();
        // The depth test is state shared through the context; the other scenes in this file do not
        // set it themselves.
        CTX::ctx().setDepthTest(false, CompareMode::Always);
    });
}

TEST_F(GoldenScene, RenderTargetDrawnOverTheScreenIsUpright) {
    CTXTexture target;
    target.createTexture(64, 64, std::nullopt, true);
    CTXMesh corner(false, true, false);
    // A triangle in one corner, with yellow only at its lower tip, looks different when flipped
    // along either axis.
    corner.pushNamedData(-1, 1, 0, 0, 0, 0, 1, 0, 0, 1)
        .pushNamedData(0, 1, 0, 0, 0, 0, 1, 0, 0, 1)
        .pushNamedData(-1, 0, 0, 0, 0, 0, 1, 1, 0, 1)
        .pushTriangle(0, 1, 2);
    BasicShader flat(corner);
    const auto quad = CTXMesh::quad(false, false, true);
    BasicShader textured(*quad, true);
    const M44 identity;
    expectScene("render-target-upright", [&] {
        platform::Gpu& gpu = *CTX::gpuContext();
        CTX::ctx().setBlendMode(BlendFactor::One, BlendFactor::Zero);
        // The target is filled anew at each drawing, since its contents do not survive a context
        // loss, and its handle is read afresh for the same reason. Drawing must return to the back
        // buffer before the texture is sampled, as GL does not define reading a texture while
        // rendering into it.
        gpu.setRenderToTexture(*target.texHandle);
        gpu.clear(0, 0.3, 0);
        drawMesh(flat, corner, identity); // the top-left quarter of the target
        gpu.setRenderToBackBuffer();
        drawMesh(textured, *quad, identity, &target);
        // Releases the target as a source, so the next drawing can render into it without it still
        // being bound for sampling.
        CTX::ctx().clearAllBinds();
    });
}

} // namespace
