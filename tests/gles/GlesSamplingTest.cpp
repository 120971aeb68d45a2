/*
 * Runs the same shader bytecode on real GL and in ShaderVM and expects the same colour from a
 * sampled 4 x 4 texture. SetUp fills both sides with identical texels and binds the quad once; the
 * test then goes through all combinations of filter, wrap and mip mode. As the coordinate is a
 * constant, every pixel of the quad samples the same spot, and reading the centre is enough.
 */
#include <gtest/gtest.h>

#include <random>

#include "gles/GlesTestContext.h"
#include "orvik/shader/ShaderVM.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;
using Writer = ShaderBytecodeTestWriter;

// Draws a full-screen quad whose fragment program samples one texture at a fixed coordinate
// (a fragment constant) and compares the centre pixel with the interpreter. The bitmap goes to
// GL in its own BGRA order where the driver takes it, and as RGBA where it does not.
class GlesSampling : public testing::TestWithParam<GlesGpu::TextureUpload> {
protected:
    void SetUp() override {
        gpu = GlesTestContext::instance().makeGpu(nullptr, {}, GetParam());
        std::mt19937 random(3);
        Bitmap bitmap(4, 4, false, 0xFF000000);
        ShaderVMTexture::Level level{4, 4, {}};
        for (uint32_t& pixel : bitmap.pixels()) {
            // Every texel is opaque, so premultiplying could not change its colour and both sides
            // hold the same bytes.
            pixel = 0xFF000000 | static_cast<uint32_t>(random() & 0xFFFFFF);
            // Shifting up from bit 0 yields blue, green, red, alpha, the order the interpreter's
            // texture is declared with.
            for (int32_t shift = 0; shift < 32; shift += 8)
                level.pixels.push_back(static_cast<uint8_t>(pixel >> shift));
        }
        texture = &gpu->createTexture(4, 4, TextureFormat::Bgra);
        texture->uploadFromBitmap(bitmap);
        vmTexture = std::make_unique<ShaderVMTexture>(ShaderVMTexture::PixelOrder::BGRA,
                                                      ShaderVMTexture::MipChain{level});
        GpuVertexBuffer& vb = gpu->createVertexBuffer(4, 2);
        const std::vector<double> corners = {-1, -1, 1, -1, -1, 1, 1, 1};
        vb.uploadFromVector(corners, 0, 4);
        quad = &gpu->createIndexBuffer(6);
        const std::vector<uint32_t> indices = {0, 1, 2, 1, 3, 2};
        quad->uploadFromVector(indices, 0, 6);
        gpu->setVertexBufferAt(0, &vb, 0, VertexFormat::Float2);
        gpu->setTextureAt(0, texture);
    }

    std::unique_ptr<GlesGpu> gpu;
    GpuTexture* texture = nullptr;
    std::unique_ptr<ShaderVMTexture> vmTexture;
    GpuIndexBuffer* quad = nullptr;
};

TEST_P(GlesSampling, FilterAndWrapFromTheSamplerTokenMatchTheInterpreter) {
    // The third pair leaves 0..1 on both axes: repeated, -0.3 lands at 0.7 in texel 2, while
    // clamped it stays in texel 0.
    const std::vector<std::array<double, 2>> coordinates = {
        {0, 0}, {0.1, 0.9}, {-0.3, 1.2}, {0.51, 0.26}, {1.0, 0.0}};
    for (int32_t state = 0; state < 12; ++state) {
        // Twelve states are 2 filters x 2 wraps x 3 mip modes; state 7, for instance, is filter 1,
        // wrap 1, mip 1.
        const int32_t filter = state & 1, wrap = state >> 1 & 1, mip = state >> 2;
        {
            Writer vertex(ShaderStage::Vertex);
            vertex.op(Opcode::Mov, toOut(), va(0));
            Writer fragment(ShaderStage::Fragment);
            // The last field becomes -3, 2 and 7 for the three mip modes, so both signs pass
            // through the token.
            fragment.tex(toOut(), vc(0), {0, 0, wrap, mip, filter, mip * 5 - 3});
            GpuProgram& program = gpu->createProgram();
            program.upload(vertex.bytes, fragment.bytes);
            ShaderVM vm(vertex.bytes, fragment.bytes);
            vm.setTexture(0, vmTexture.get());
            for (const auto& uv : coordinates) {
                SCOPED_TRACE(testing::Message() << "filter " << filter << " wrap " << wrap << " mip " << mip
                                                << " at " << uv[0] << ", " << uv[1]);
                const std::vector<double> constants = {uv[0], uv[1], 0, 0};
                vm.setFragmentConstants(constants);
                gpu->setProgram(&program);
                // One vector feeds both sides; its four numbers fill constant register 0, which
                // the fragment program reads.
                gpu->setProgramConstantsFromVector(ProgramType::Fragment, 0, constants);
                gpu->clear();
                gpu->drawTriangles(*quad);
                const uint32_t pixel =
                    gpu->readPixels().pixel(GlesTestContext::SIZE / 2, GlesTestContext::SIZE / 2);
                const ShaderVector expected = vm.runFragment({}).color;
                // The interpreter's colour is not rounded to whole steps, so half a step for that
                // comes on top of one for the driver's filtering. Alpha is 255 throughout and left
                // out.
                EXPECT_NEAR(pixel >> 16 & 255, expected[0] * 255, 1.5);
                EXPECT_NEAR(pixel >> 8 & 255, expected[1] * 255, 1.5);
                EXPECT_NEAR(pixel & 255, expected[2] * 255, 1.5);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GlesSampling,
                         testing::Values(GlesGpu::TextureUpload::WhereOffered,
                                         GlesGpu::TextureUpload::AlwaysConvert),
                         [](const testing::TestParamInfo<GlesGpu::TextureUpload>& entry) {
                             // The names end up in the test names, where gtest would otherwise put
                             // a bare index.
                             return entry.param == GlesGpu::TextureUpload::WhereOffered ? "WhereOffered"
                                                                                        : "AlwaysConvert";
                         });

} // namespace
