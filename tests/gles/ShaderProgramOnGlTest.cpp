// A program written through CTXShaderProgram's fluent front, from the first bind to the pixels:
// the engine compiles it, the GL backend translates and runs it on llvmpipe inside a frame of the
// engine's loop, and the picture is the one the interpreter computes from the same bytecode.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "engine/TestHost.h"
#include "gles/GlesTestContext.h"
#include "orvik/CTX.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/resources/CTXTexture.h"
#include "orvik/shader/ShaderVM.h"

namespace {

using namespace platform;
using Ref = ShaderRegisterReference;

constexpr int32_t S = GlesTestContext::SIZE;
constexpr int32_t TEXTURE_SIDE = 8;
constexpr double TOLERANCE = 2.5; // of 255: llvmpipe filters with 8-bit weights and floats
constexpr double EDGE = 0.05;     // of the quad's side: pixels this near an edge are not compared
constexpr ShaderVector CLEAR = {0.1, 0.2, 0.3, 1};

// Vertex: position = transform × va0, v0 = va1 (texture coordinates).
// Fragment: c = texture(v0) × tint, then c + c.a × offset.
class TintedTextureShader : public CTXShaderProgram {
public:
    M44 transform = M44().setRotZ(0.4, 0.7).setTranslation(0.1, -0.05, 0);

protected:
    void compileVertexProgram() override {
        m44().out().ref(Ref::attribute(0)).ref(float16(&transform));
        mov().ref(Ref::varying(0)).ref(Ref::attribute(1));
    }
    void compileFragmentProgram() override {
        const Ref color = Ref::temp(0);
        const Ref glow = Ref::temp(1);
        tex().ref(color).ref(Ref::varying(0)).sampler2d(0, false, false, true);
        mul().ref(color).ref(color).ref(float4(0.9, 0.7, 1.1, 1));
        mul().ref(glow).ref(color, COMPONENT_WWWW).ref(float4(0.1, 0.25, 0.05, 0));
        add().out().ref(color).ref(glow);
    }
};

// A square from (-1, -1) to (1, 1) at depth 0.5, corners in the order (-1, -1), (1, -1), (-1, 1),
// (1, 1), each its position and then its texture coordinates (v = 0 at the top).
const std::vector<double> SQUARE = {-1, -1, 0.5, 0, 1, 1, -1, 0.5, 1, 1, -1, 1, 0.5, 0, 0, 1, 1, 0.5, 1, 0};
constexpr int32_t FLOATS = 5;

// What a GPU receives at the shader's first bind, kept by the recording GPU.
struct Compiled {
    std::vector<uint8_t> vertex, fragment;
    std::vector<double> vertexConstants, fragmentConstants;
};

Compiled compileOnTheRecordingGpu() {
    TestHost host;
    RecordingGpu& gpu = host.startEngine();
    Compiled compiled;
    {
        TintedTextureShader shader;
        shader.bind();
        const auto& program = dynamic_cast<const RecordingGpu::Program&>(*gpu.program());
        const auto constants = [&](ProgramType type) {
            const std::vector<float>& floats = gpu.constants(type);
            return std::vector<double>(floats.begin(), floats.end());
        };
        compiled = {program.vertexProgram(), program.fragmentProgram(), constants(ProgramType::Vertex),
                    constants(ProgramType::Fragment)};
    }
    CTX::resetForTests();
    return compiled;
}

Bitmap randomOpaqueBitmap() {
    std::mt19937 random(5);
    Bitmap bitmap(TEXTURE_SIDE, TEXTURE_SIDE, false, 0);
    for (uint32_t& pixel : bitmap.pixels()) pixel = 0xFF000000 | static_cast<uint32_t>(random() & 0xFFFFFF);
    return bitmap;
}

// The interpreter's picture: the vertex program on the corners, the varyings interpolated at each
// pixel centre as the rasteriser does for an affine position, the fragment program on those.
class InterpretedPicture {
public:
    InterpretedPicture(const Compiled& compiled, const Bitmap& bitmap)
        : _vm(compiled.vertex, compiled.fragment) {
        ShaderVMTexture::Level level{bitmap.width(), bitmap.height(), {}};
        for (const uint32_t pixel : bitmap.pixels()) {
            for (int32_t shift = 0; shift < 32; shift += 8)
                level.pixels.push_back(static_cast<uint8_t>(pixel >> shift)); // B, G, R, A
        }
        _texture = std::make_unique<ShaderVMTexture>(ShaderVMTexture::PixelOrder::BGRA,
                                                     ShaderVMTexture::MipChain{level});
        _vm.setVertexConstants(compiled.vertexConstants).setFragmentConstants(compiled.fragmentConstants);
        _vm.setTexture(0, _texture.get());
        for (size_t corner = 0; corner < 3; ++corner) {
            ShaderVM::Registers attributes{};
            const double* vertex = &SQUARE[corner * FLOATS];
            attributes[0] = {vertex[0], vertex[1], vertex[2], 1};
            attributes[1] = {vertex[3], vertex[4], 0, 1};
            _corners[corner] = _vm.runVertex(attributes);
        }
    }

    // Where a pixel centre lies on the quad: (s, t) along its first and second edge.
    std::array<double, 2> quadCoordinates(int32_t x, int32_t y) const {
        const ShaderVector &p0 = _corners[0].position, &p1 = _corners[1].position, &p2 = _corners[2].position;
        const double qx = (x + 0.5) / (S / 2.0) - 1 - p0[0], qy = 1 - (y + 0.5) / (S / 2.0) - p0[1];
        const double ax = p1[0] - p0[0], ay = p1[1] - p0[1], bx = p2[0] - p0[0], by = p2[1] - p0[1];
        const double determinant = ax * by - ay * bx;
        return {(qx * by - qy * bx) / determinant, (ax * qy - ay * qx) / determinant};
    }

    ShaderVector colorAt(const std::array<double, 2>& st) const {
        ShaderVM::Registers varyings{};
        for (size_t lane = 0; lane < 4; ++lane) {
            const auto at = [&](size_t corner) { return _corners[corner].varyings[0][lane]; };
            varyings[0][lane] = at(0) + st[0] * (at(1) - at(0)) + st[1] * (at(2) - at(0));
        }
        return _vm.runFragment(varyings).color;
    }

private:
    ShaderVM _vm;
    std::unique_ptr<ShaderVMTexture> _texture;
    std::array<ShaderVM::VertexOutput, 3> _corners;
};

// Channels of `pixel` (0xAARRGGBB) farther than the tolerance from `expected` (0..1, clamped).
std::string difference(uint32_t pixel, const ShaderVector& expected) {
    const int32_t shifts[] = {16, 8, 0, 24};
    std::ostringstream text;
    for (size_t lane = 0; lane < 4; ++lane) {
        const double want = std::clamp(expected[lane], 0.0, 1.0) * 255;
        const auto got = static_cast<double>(pixel >> shifts[lane] & 255);
        if (std::abs(got - want) > TOLERANCE) text << " lane " << lane << ": " << got << " vs " << want;
    }
    return text.str();
}

class ShaderProgramOnGl : public testing::Test {
protected:
    ~ShaderProgramOnGl() override { CTX::resetForTests(); }
};

TEST_F(ShaderProgramOnGl, DrawsWhatTheInterpreterComputesFromItsBytecode) {
    const Compiled compiled = compileOnTheRecordingGpu();
    const Bitmap source = randomOpaqueBitmap();
    const InterpretedPicture expected(compiled, source);

    TestHost host(TestHost::optionsOfSize(S, S), [] { return GlesTestContext::instance().makeGpu(); });
    CTX::init(host.platform());
    GlesGpu& gpu = host.provideGpu<GlesGpu>();
    CTX::ctx().clearColor().setXYZ(CLEAR[0], CLEAR[1], CLEAR[2]);
    Bitmap bitmap = source;
    CTXTexture texture;
    texture.uploadBitmapData(bitmap);
    TintedTextureShader shader;
    GpuVertexBuffer& vertices = gpu.createVertexBuffer(4, FLOATS);
    vertices.uploadFromVector(SQUARE, 0, 4);
    GpuIndexBuffer& indices = gpu.createIndexBuffer(6);
    const std::vector<uint32_t> clockwise = {0, 2, 1, 1, 2, 3};
    indices.uploadFromVector(clockwise, 0, 6);

    Bitmap drawn(1, 1);
    CTX::ctx().addRenderCallback([&] {
        CTX::ctx().setDepthTest(false, CompareMode::Always);
        shader.bind();
        texture.bindAt(0);
        gpu.setVertexBufferAt(0, &vertices, 0, VertexFormat::Float3);
        gpu.setVertexBufferAt(1, &vertices, 3, VertexFormat::Float2);
        gpu.drawTriangles(indices);
        drawn = gpu.readPixels(); // before the frame presents it
    });
    host.tick();

    ASSERT_EQ(drawn.width(), S);
    int32_t inside = 0, outside = 0;
    std::ostringstream failures;
    for (int32_t y = 0; y < S; ++y) {
        for (int32_t x = 0; x < S; ++x) {
            const std::array<double, 2> st = expected.quadCoordinates(x, y);
            const bool in = std::min(st[0], st[1]) > EDGE && std::max(st[0], st[1]) < 1 - EDGE;
            const bool out = std::min(st[0], st[1]) < -EDGE || std::max(st[0], st[1]) > 1 + EDGE;
            if (!in && !out) continue;
            ++(in ? inside : outside);
            const std::string missed = difference(drawn.pixel(x, y), in ? expected.colorAt(st) : CLEAR);
            if (!missed.empty())
                failures << " pixel " << x << "," << y << (in ? " (quad)" : " (clear)") << missed << "\n";
        }
    }
    EXPECT_EQ(failures.str(), "");
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
}

} // namespace
