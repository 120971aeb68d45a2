/*
 * Draws small scenes through GlesGpu on a real GL context and checks single pixels of the
 * read-back, the number of GL state calls, or GL's own state. The fixture gives each of its tests
 * a fresh backend with a pass-through program, so a test only adds the state it is about. All
 * backends share one context, so each has to leave it as the next expects it. The overlay tests do
 * without the fixture and capture the image in the callback that runs at present, just before the
 * swap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gles/GlesTestContext.h"
#include "gles/GlesTestQuad.h"
#include "platform/BitmapDecoder.h"
#include "platform/gles/GlesOverlayRenderer.h"
#include "platform/gles/PngWriter.h"
#include "shader/GlslValidator.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;
using Writer = ShaderBytecodeTestWriter;

constexpr int32_t S = GlesTestContext::SIZE;

// Draws coloured quads: attribute 0 the clip position (x, y, z), attribute 1 the colour.
class GlesGpuTest : public ::testing::Test {
protected:
    // Depth testing is switched off here, so quads simply cover each other in drawing order unless
    // a test turns it on.
    void SetUp() override {
        gpu = GlesTestContext::instance().makeGpu();
        // Attribute 0 brings only x, y and z; GL fills the absent w with 1, so the positions pass
        // through undivided.
        vertex = Writer(ShaderStage::Vertex)
                     .op(Opcode::Mov, toOut(), va(0))
                     .op(Opcode::Mov, toVary(0), va(1))
                     .bytes;
        fragment = Writer(ShaderStage::Fragment).op(Opcode::Mov, toOut(), vary(0)).bytes;
        program = &gpu->createProgram();
        program->upload(vertex, fragment);
        gpu->setProgram(program);
        gpu->setDepthTest(false, CompareMode::Always);
    }

    // A rectangle from (x0, y0) to (x1, y1) at depth z, clockwise unless `counterClockwise`.
    void quad(double x0, double y0, double x1, double y1, double z, std::array<double, 4> rgba,
              bool counterClockwise = false) {
        std::vector<double> data;
        // Bottom left, bottom right, top left, top right, with y upwards. Every vertex takes 7
        // numbers, 3 for the position and 4 for the colour.
        for (const auto& [x, y] :
             std::vector<std::pair<double, double>>{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
            data.insert(data.end(), {x, y, z});
            data.insert(data.end(), rgba.begin(), rgba.end());
        }
        drawTestQuad(*gpu, data, VertexFormat::Float4, counterClockwise);
    }

    // Reads whatever is being drawn into, back buffer or render target, with y counted from the
    // top. Each call reads the whole image back anew.
    uint32_t at(int32_t x, int32_t y) { return gpu->readPixels().pixel(x, y); }

    std::unique_ptr<GlesGpu> gpu;
    std::vector<uint8_t> vertex, fragment;
    GpuProgram* program = nullptr;
};

TEST_F(GlesGpuTest, ClearsAndReadsBackTheBackBufferTopRowFirst) {
    gpu->clear(0.2, 0.4, 0.6, 1);
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, or 0x33, 0x66 and 0x99.
    EXPECT_EQ(at(5, 5), 0xFF336699u);
    quad(-1, 0, 1, 1, 0.5, {1, 0, 0, 1}); // the upper half of clip space
    EXPECT_EQ(at(3, 3), 0xFFFF0000u);
    EXPECT_EQ(at(3, S - 3), 0xFF336699u);
}

TEST_F(GlesGpuTest, ARenderTargetShowsUprightWhenDrawnWithVZeroAtItsTop) {
    GpuTexture& target = gpu->createTexture(S, S, TextureFormat::Bgra, true);
    gpu->setRenderToTexture(target);
    gpu->clear(0, 0, 1, 1);
    quad(-1, 0, 1, 1, 0.5, {1, 0, 0, 1}); // red over the upper half, clockwise as seen
    EXPECT_EQ(at(3, 3), 0xFFFF0000u) << "read-back of a render target starts at its top row";
    EXPECT_EQ(at(3, S - 3), 0xFF0000FFu);
    // The target must stop being drawn into before it is sampled, as GL leaves the result
    // undefined when a texture is both at once.
    gpu->setRenderToBackBuffer();

    // Draw the target over the whole back buffer, v = 0 at the top edge.
    const auto texturedVertex =
        Writer(ShaderStage::Vertex).op(Opcode::Mov, toOut(), va(0)).op(Opcode::Mov, toVary(0), va(1)).bytes;
    const auto texturedFragment = Writer(ShaderStage::Fragment).tex(toOut(), vary(0), {0}).bytes;
    GpuProgram& textured = gpu->createProgram();
    textured.upload(texturedVertex, texturedFragment);
    gpu->setProgram(&textured);
    gpu->setTextureAt(0, &target);
    gpu->clear();
    // Five numbers a vertex: x, y, z, u, v. The two lower corners carry v = 1 and the upper ones v
    // = 0, so a target stored upside down would show blue on top.
    const std::vector<double> data = {-1, -1, 0.5, 0, 1, 1, -1, 0.5, 1, 1, -1, 1, 0.5, 0, 0, 1, 1, 0.5, 1, 0};
    drawTestQuad(*gpu, data, VertexFormat::Float2);
    EXPECT_EQ(at(3, 3), 0xFFFF0000u);
    EXPECT_EQ(at(3, S - 3), 0xFF0000FFu);
}

TEST_F(GlesGpuTest, DepthRunsFromZeroToOneAndIsTested) {
    gpu->clear();
    gpu->setDepthTest(true, CompareMode::Less);
    // Green at 0.6 lies on the left half only, so the two pixels check red both over green and
    // over the cleared buffer.
    quad(-1, -1, 0, 1, 0.6, {0, 1, 0, 1});
    quad(-1, -1, 1, 1, 0.3, {1, 0, 0, 1}); // nearer: covers the green
    quad(-1, -1, 1, 1, 0.4, {0, 0, 1, 1}); // behind the red: hidden
    EXPECT_EQ(at(5, 30), 0xFFFF0000u);
    EXPECT_EQ(at(50, 30), 0xFFFF0000u);
    gpu->setDepthTest(false, CompareMode::Always);
    gpu->clear();
    quad(-1, -1, 0, 1, 0.95, {0, 1, 0, 1}); // inside 0..1: drawn
    // GL's own clip range of -1 to 1 would let -0.1 through. With depth running from 0 to 1 it
    // corresponds to 2 * -0.1 - 1 = -1.2 there and is cut off, while 0.95 becomes 0.9 and stays.
    quad(0, -1, 1, 1, -0.1, {0, 1, 0, 1});  // before the near plane: clipped
    EXPECT_EQ(at(5, 30), 0xFF00FF00u);
    EXPECT_EQ(at(50, 30), 0xFF000000u);
}

TEST_F(GlesGpuTest, BlendsWithTheGivenFactors) {
    gpu->clear(0, 0, 1, 1);
    gpu->setBlendFactors(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
    quad(-1, -1, 1, 1, 0.5, {1, 0, 0, 0.5});
    const uint32_t pixel = at(30, 30);
    // Half of the red source and half of the blue background each give 127.5, which may round
    // either way, hence the tolerance.
    EXPECT_NEAR(pixel >> 16 & 255, 128, 1);
    EXPECT_NEAR(pixel & 255, 128, 1);
}

// The same two quads must give the same picture in both places. A vertical flip between back
// buffer and target would turn the winding round, and the wrong quad would vanish in one of them.
TEST_F(GlesGpuTest, CullsByClockwiseFrontFacesOnScreenAndInRenderTargets) {
    GpuTexture& target = gpu->createTexture(S, S, TextureFormat::Bgra, true);
    // Null stands for the back buffer; the cast gives both list elements one type, without which
    // the list could not be deduced.
    for (GpuTexture* into : {static_cast<GpuTexture*>(nullptr), &target}) {
        into ? gpu->setRenderToTexture(*into) : gpu->setRenderToBackBuffer();
        gpu->clear();
        gpu->setCulling(TriangleFace::Back);
        quad(-1, -1, 0, 1, 0.5, {1, 0, 0, 1});      // clockwise: front, drawn
        quad(0, -1, 1, 1, 0.5, {1, 0, 0, 1}, true); // counter-clockwise: back, culled
        EXPECT_EQ(at(10, 30), 0xFFFF0000u) << (into ? "render target" : "back buffer");
        EXPECT_EQ(at(50, 30), 0xFF000000u) << (into ? "render target" : "back buffer");
        gpu->setCulling(TriangleFace::None);
    }
    gpu->setRenderToBackBuffer();
}

TEST_F(GlesGpuTest, SkipsRedundantStateCalls) {
    gpu->clear();
    quad(-1, -1, 1, 1, 0.5, {1, 0, 0, 1});
    quad(-1, -1, 1, 1, 0.5, {1, 0, 0, 1});
    const int64_t before = gpu->stateCalls();
    // The same draw again with the buffers kept: nothing to change.
    std::vector<double> data(28, 0.5);
    // Four vertices of seven equal numbers each: the triangles have no area, as only the calls are
    // counted and no pixel is looked at.
    GpuVertexBuffer& vb = gpu->createVertexBuffer(4, 7);
    vb.uploadFromVector(data, 0, 4);
    GpuIndexBuffer& ib = gpu->createIndexBuffer(6);
    const std::vector<uint32_t> indices = {0, 2, 1, 1, 2, 3};
    ib.uploadFromVector(indices, 0, 6);
    gpu->setVertexBufferAt(0, &vb, 0, VertexFormat::Float3);
    gpu->setVertexBufferAt(1, &vb, 3, VertexFormat::Float4);
    gpu->drawTriangles(ib);
    // The new buffers had to be bound, so this draw does cost calls. It is the baseline for the
    // next one, which repeats program and depth state with the values they already have.
    const int64_t afterFirst = gpu->stateCalls();
    gpu->setProgram(program);
    gpu->setDepthTest(false, CompareMode::Always);
    gpu->drawTriangles(ib);
    EXPECT_GT(afterFirst, before);
    EXPECT_EQ(gpu->stateCalls(), afterFirst);

    // Clearing again with the same values sets nothing anew; other values are set once, when the
    // back buffer's clear is done with its next draw.
    gpu->clear(0.25, 0.5, 0.75, 1);
    gpu->drawTriangles(ib);
    const int64_t afterClear = gpu->stateCalls();
    gpu->clear(0.25, 0.5, 0.75, 1);
    gpu->drawTriangles(ib);
    EXPECT_EQ(gpu->stateCalls(), afterClear);
    // Both the clear colour and the clear depth change here. The count stays put until the draw
    // carries the clear out, then rises by exactly those two.
    gpu->clear(0, 0, 0, 1, 0.5);
    EXPECT_EQ(gpu->stateCalls(), afterClear);
    gpu->drawTriangles(ib);
    EXPECT_EQ(gpu->stateCalls(), afterClear + 2);
}

// The back buffer's clear waits for its first draw, but a frame drawn into a target first, or
// one that draws nothing after the clear, shows it all the same.
TEST_F(GlesGpuTest, TheBackBuffersClearShowsAfterATargetAndWithoutADraw) {
    GpuTexture& target = gpu->createTexture(S, S, TextureFormat::Bgra, true);
    // Three clear colours tell the clears apart: blue belongs to the back buffer and green to the
    // target, so a waiting clear done with the target's values would show as green.
    gpu->clear(0, 0, 1, 1);
    gpu->setRenderToTexture(target);
    gpu->clear(0, 1, 0, 1);
    quad(-1, -1, 1, 1, 0.5, {1, 0, 0, 1});
    EXPECT_EQ(at(30, 30), 0xFFFF0000u);
    gpu->setRenderToBackBuffer();
    // Covers the upper half only, leaving the lower rows to show the blue cleared before the
    // detour to the target.
    quad(-1, 0, 1, 1, 0.5, {1, 1, 1, 1});
    EXPECT_EQ(at(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(at(3, S - 3), 0xFF0000FFu);

    gpu->clear(1, 0, 0, 1);
    gpu->setRenderToTexture(target);
    gpu->clear(0, 1, 0, 1);
    // Nothing is drawn after the return, so the read-back itself has to bring out the red clear.
    gpu->setRenderToBackBuffer();
    EXPECT_EQ(at(3, 3), 0xFFFF0000u);
}

// The game's frame: clear, draw blended without depth, show.
TEST_F(GlesGpuTest, ASteadyFrameSetsNoStateAnew) {
    std::vector<double> data;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        data.insert(data.end(), {x, y, 0.5, 1, 0, 0, 0.5});
    GpuVertexBuffer& vb = gpu->createVertexBuffer(4, 7);
    vb.uploadFromVector(data, 0, 4);
    GpuIndexBuffer& ib = gpu->createIndexBuffer(6);
    ib.uploadFromVector(std::vector<uint32_t>{0, 2, 1, 1, 2, 3}, 0, 6);
    // Sets everything again as a game would each frame, though nothing changes; the backend is
    // expected to filter the repeats.
    const auto frame = [&] {
        gpu->clear(0, 0, 0, 1);
        gpu->setBlendFactors(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
        gpu->setDepthTest(false, CompareMode::Always);
        gpu->setProgram(program);
        gpu->setVertexBufferAt(0, &vb, 0, VertexFormat::Float3);
        gpu->setVertexBufferAt(1, &vb, 3, VertexFormat::Float4);
        gpu->drawTriangles(ib);
    };
    frame();
    gpu->present();
    const int64_t afterFirst = gpu->stateCalls();
    frame();
    gpu->present();
    // The third frame is not presented, because the back buffer's content is undefined after a
    // swap and the pixel is read below.
    frame();
    EXPECT_EQ(gpu->stateCalls(), afterFirst);
    // Red is 1 * 0.5, or 0x80. Alpha is blended with the same factors: 0.5 * 0.5 + 1 * 0.5 = 0.75,
    // or 0xBF.
    EXPECT_EQ(at(30, 30), 0xBF800000u);
}

// What a backend starts from without setting it, and leaves for the next one on the context.
TEST_F(GlesGpuTest, ABackendLeavesTheContextInGlsInitialState) {
    GpuTexture& target = gpu->createTexture(S, S, TextureFormat::Bgra, true);
    GpuTexture& sampled = gpu->createTexture(4, 4, TextureFormat::Bgra);
    // The settings from here on differ from GL's initial values, such as depth 0.25 against 1,
    // stencil 3 against 0 and texture unit 1 against 0, so that a value not put back shows up in
    // the queries.
    gpu->setRenderToTexture(target, true);
    gpu->clear(0.5, 0.5, 0.5, 0.5, 0.25, 3);
    gpu->setBlendFactors(BlendFactor::One, BlendFactor::One);
    gpu->setDepthTest(true, CompareMode::Greater);
    gpu->setCulling(TriangleFace::Front);
    gpu->setTextureAt(1, &sampled);
    quad(-1, -1, 1, 1, 0.5, {1, 0, 0, 1});
    // Destroys the backend only. The context belongs to GlesTestContext and stays current, so GL
    // can be asked directly.
    gpu.reset();

    const auto integer = [](GLenum name) {
        // GL leaves the variable untouched when a query fails, so -1 keeps a failure from passing
        // as the expected 0.
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    };
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE})
        EXPECT_FALSE(glIsEnabled(capability)) << capability;
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ZERO);
    EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(integer(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(integer(GL_FRONT_FACE), GL_CCW);
    EXPECT_EQ(integer(GL_STENCIL_CLEAR_VALUE), 0);
    // Four colour components, then the depth at index 4.
    GLfloat clear[5] = {-1, -1, -1, -1, -1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, clear + 4);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 5), (std::vector<GLfloat>{0, 0, 0, 0, 1}));
    // Eight is the number of vertex attributes that every GL ES 2 implementation has to offer.
    for (GLuint index = 0; index < 8; ++index) {
        GLint enabled = -1;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, GL_FALSE) << index;
    }

    gpu = GlesTestContext::instance().makeGpu();
    // GL starts with counter-clockwise front faces while the backend takes clockwise ones, which
    // costs the one call. A higher count would mean that the backend sets again what its
    // predecessor should have left in place.
    EXPECT_EQ(gpu->stateCalls(), 1) << "only the front face differs from GL's initial state";
    // The fixture's former program came from the destroyed backend, so it has to be replaced
    // before anything uses it.
    program = &gpu->createProgram();
    program->upload(vertex, fragment);
    gpu->setProgram(program);
}

TEST_F(GlesGpuTest, MalformedBytecodeIsRejectedAtUploadAndTheProgramKept) {
    std::vector<uint8_t> broken = fragment;
    broken[7] = 99; // unknown opcode
    EXPECT_THROW(program->upload(vertex, broken), ShaderBytecodeError);
    // Cuts into the last instruction, so the length no longer fits. Here the vertex half is the
    // bad one, after the fragment half above.
    EXPECT_THROW(program->upload(std::vector<uint8_t>(vertex.begin(), vertex.end() - 3), fragment),
                 ShaderBytecodeError);
    gpu->clear();
    // Drawn with the program from SetUp: neither failed upload may have replaced a part of it.
    quad(-1, -1, 1, 1, 0.5, {0, 1, 0, 1});
    EXPECT_EQ(at(30, 30), 0xFF00FF00u);
}

TEST_F(GlesGpuTest, RefusesIndicesBeyondTheVertexBuffer) {
    GpuVertexBuffer& vb = gpu->createVertexBuffer(3, 7);
    GpuIndexBuffer& ib = gpu->createIndexBuffer(3);
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    const std::vector<uint32_t> indices = {0, 1, 3};
    ib.uploadFromVector(indices, 0, 3);
    gpu->setVertexBufferAt(0, &vb, 0, VertexFormat::Float3);
    EXPECT_THROW(gpu->drawTriangles(ib), GpuError);
}

TEST_F(GlesGpuTest, ALostContextDrawsNothingAndANewBackendTakesOver) {
    gpu->clear(1, 0, 0, 1);
    gpu->loseContext();
    EXPECT_TRUE(gpu->disposed());
    gpu->clear(0, 1, 0, 1);
    // Calls on a lost backend must pass without an exception, and the read-back must still yield
    // an image, with zero pixels.
    quad(-1, -1, 1, 1, 0.5, {0, 0, 1, 1});
    gpu->present();
    EXPECT_EQ(gpu->readPixels().pixel(0, 0), 0u);

    // The new backend is complete before the assignment destroys the lost one, so the old one's
    // teardown runs while the new one is already set up. The draw below shows that it does no
    // harm.
    gpu = GlesTestContext::instance().makeGpu();
    EXPECT_FALSE(gpu->disposed());
    program = &gpu->createProgram();
    program->upload(vertex, fragment);
    gpu->setProgram(program);
    gpu->clear();
    quad(-1, -1, 1, 1, 0.5, {0, 0, 1, 1});
    EXPECT_EQ(at(30, 30), 0xFF0000FFu);
}

TEST_F(GlesGpuTest, WritesTheReadBackAsPng) {
    gpu->clear(0, 0, 0, 0);
    // PNG keeps straight alpha, so writing divides the colours by it and decoding multiplies them
    // again. Each step rounds, hence the tolerance of 1 below.
    quad(-1, 0, 1, 1, 0.5, {0.5, 0.25, 0, 0.5}); // premultiplied: straight (1, 0.5, 0) at alpha 0.5
    const Bitmap pixels = gpu->readPixels();
    const auto path = std::filesystem::temp_directory_path() / "lumadex-gles-readback.png";
    PngWriter::write(pixels, path.string());
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> encoded((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    const Bitmap decoded = BitmapDecoder::decode(encoded);
    // Asserted, not merely expected, so that no pixels are looked up in an image of the wrong
    // size.
    ASSERT_EQ(decoded.width(), S);
    // One pixel from the drawn half and one from the fully transparent half, where there is no
    // alpha to divide by.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {3, S - 3}}) {
        for (int32_t shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(decoded.pixel(x, y) >> shift & 255, pixels.pixel(x, y) >> shift & 255, 1)
                << x << "," << y;
    }
    EXPECT_THROW(PngWriter::write(pixels, "/nonexistent-folder/x.png"), PlatformError);
}

TEST(GlesOverlay, DrawsLinesCirclesAndRedTextAboveTheImageAtPresent) {
    DebugOverlay overlay;
    std::unique_ptr<GlesGpu> gpu;
    Bitmap shown(1, 1);
    // The callback refers to the gpu variable, which is still null here; that works because it
    // first runs at present, after the assignment. The overlay is declared before gpu and so
    // outlives the backend pointing to it.
    gpu = GlesTestContext::instance().makeGpu(&overlay, [&] { shown = gpu->readPixels(); });
    overlay.canvas.putOnStage();
    overlay.text.putOnStage();
    overlay.text.setRgb(0xFF0000);
    overlay.text.setText("T\nI");
    // Four pixels thick around row 40, so row 44 further down must stay white.
    overlay.canvas.drawLine(0x00FF00, 4, 0, 40, 63, 40);
    overlay.canvas.drawFilledCircle(0x0000FF, 0.7, 6, 50, 20);
    gpu->clear(1, 1, 1, 1);
    gpu->present();
    EXPECT_EQ(shown.pixel(1, 1), 0xFFFF0000u);   // the T's bar
    EXPECT_EQ(shown.pixel(1, 5), 0xFFFFFFFFu);   // beside its stem
    EXPECT_EQ(shown.pixel(3, 13), 0xFFFF0000u);  // the I on the second line
    EXPECT_EQ(shown.pixel(30, 40), 0xFF00FF00u); // the line
    EXPECT_EQ(shown.pixel(30, 44), 0xFFFFFFFFu);
    const uint32_t disc = shown.pixel(50, 20);
    // Red keeps 30 % of the white, 0.3 * 255 = 76.5. Blue is full in both the disc and the
    // background and stays at 255.
    EXPECT_NEAR(disc >> 16 & 255, 77, 2); // 70 % blue over white
    EXPECT_NEAR(disc & 255, 255, 1);
    EXPECT_EQ(shown.pixel(50, 30), 0xFFFFFFFFu);

    // Text is hidden and shapes are removed; both must be gone from the next image, not just left
    // out of later changes.
    overlay.text.setVisible(false);
    overlay.canvas.clear();
    gpu->clear(1, 1, 1, 1);
    gpu->present();
    EXPECT_EQ(shown.pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(30, 40), 0xFFFFFFFFu);
}

TEST(GlesOverlay, GoesToGlOnlyWhenItChanged) {
    DebugOverlay overlay;
    std::unique_ptr<GlesGpu> gpu;
    Bitmap shown(1, 1);
    gpu = GlesTestContext::instance().makeGpu(&overlay, [&] { shown = gpu->readPixels(); });
    overlay.canvas.putOnStage();
    const DebugShape banner{DebugShape::Kind::Line, 0x4080C0, 1, 10, 0, 59, 63, 59, 0};
    // A pinned shape survives canvas.clear(), as the last lines check, while one drawn with
    // drawLine() does not.
    overlay.canvas.pin(std::span<const DebugShape>(&banner, 1));
    const auto frame = [&] {
        gpu->clear(0, 0, 0, 1);
        gpu->present();
    };
    for (int n = 0; n < 3; ++n) frame();
    EXPECT_EQ(gpu->overlayUploads(), 1);
    EXPECT_EQ(shown.pixel(30, 59), 0xFF4080C0u);
    overlay.canvas.drawLine(0x00FF00, 2, 0, 10, 63, 10);
    frame();
    frame();
    // The added line costs one upload in the first of the two frames and none in the second.
    EXPECT_EQ(gpu->overlayUploads(), 2);
    EXPECT_EQ(shown.pixel(30, 10), 0xFF00FF00u);
    overlay.canvas.clear();
    frame();
    // Taking a shape away is a change too and needs an upload of its own.
    EXPECT_EQ(gpu->overlayUploads(), 3);
    EXPECT_EQ(shown.pixel(30, 10), 0xFF000000u);
    EXPECT_EQ(shown.pixel(30, 59), 0xFF4080C0u);
}

TEST(GlesOverlay, TextTakesUtf8CharactersWithTheStatisticsSymbols) {
    DebugOverlay overlay;
    std::unique_ptr<GlesGpu> gpu;
    Bitmap shown(1, 1);
    gpu = GlesTestContext::instance().makeGpu(&overlay, [&] { shown = gpu->readPixels(); });
    overlay.text.putOnStage();
    overlay.text.setRgb(0xFF0000);
    // The arrow takes three bytes in UTF-8. Characters are 8 pixels apart, so the T's bar moves
    // from x = 1 to 9; counting bytes would put it at 25.
    overlay.text.setText("\u2193T");
    gpu->clear(1, 1, 1, 1);
    gpu->present();
    EXPECT_EQ(shown.pixel(1, 1), 0xFFFFFFFFu); // the arrow's shaft stands in the middle column
    EXPECT_EQ(shown.pixel(3, 1), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(1, 7), 0xFFFF0000u);  // its head spans the glyph
    EXPECT_EQ(shown.pixel(9, 1), 0xFFFF0000u);  // the T follows one character later
    EXPECT_EQ(shown.pixel(17, 1), 0xFFFFFFFFu); // and nothing after it
}

TEST(GlesOverlay, ItsProgramIsValidGlslEs) {
    // Runs the two shaders through glslang, so that they are held to the language itself and not
    // just to what the driver at hand accepts.
    EXPECT_EQ(glslangErrors({{GlesOverlayRenderer::VERTEX_SHADER, ShaderStage::Vertex},
                             {GlesOverlayRenderer::FRAGMENT_SHADER, ShaderStage::Fragment}}),
              "");
}

TEST_F(GlesGpuTest, ReportsTheDriver) {
    EXPECT_NE(gpu->driverInfo().find("OpenGL ES"), std::string::npos) << gpu->driverInfo();
}

} // namespace
