/*
 * Tests the batch that gathers quads into shared draws, using a recording GPU that logs calls in
 * place of drawing. Material and quads go in, and the tests then read either the batch's vertices
 * or the recorded calls. A draw goes out when state changes, when the buffer is full, on flush or
 * at the end of the frame. Numeric tests compare a shortcut, such as the mirrored append or the
 * reusable copy, with plain appendQuads, so appendQuads is the reference for both.
 */
#include "orvik/CTXBatch.h"

#include "engine/TestHost.h"
#include "orvik/BatchShader.h"
#include "orvik/CTX.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXTexture.h"
#include "orvik/resources/ResourceError.h"
#include "platform/Bitmap.h"
#include "platform/headless/RecordingGpu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Op = platform::RecordingGpu::Op;
using platform::BlendFactor;

// Starts the engine anew before the members that register in it are made.
struct FreshEngine {
    FreshEngine() { CTX::resetForTests(); }
};

// The private base is constructed before the members below, so the reset comes ahead of the host,
// textures and shaders; as a member it would depend on its place in the list.
class CTXBatchTest : public testing::Test, private FreshEngine {
protected:
    // The textures, shaders and mesh already exist when this body runs; the uploads need the GPU,
    // so they follow init and provideGpu.
    CTXBatchTest() {
        CTX::init(host.platform());
        gpu = &host.provideGpu();
        platform::Bitmap pixels(4, 4);
        first.uploadBitmapData(pixels);
        second.uploadBitmapData(pixels);
    }
    ~CTXBatchTest() override { CTX::resetForTests(); }

    CTXBatch& batch() { return CTX::ctx().batch(); }
    // The material has to be set before the append, since it decides which draw the quad joins.
    // Setting the same one again does not split the draw.
    void quad(BatchShader& program, CTXTexture& texture) {
        batch().setMaterial(program, texture.texHandle);
        batch().appendQuads(*unit, identity, {1, 1, 1, 1}, {});
    }

    TestHost host;
    platform::RecordingGpu* gpu = nullptr;
    CTXTexture first;
    CTXTexture second;
    BatchShader plain{{}};
    BatchShader other{{.repeat = true, .mipmap = true, .unpremultiply = true}};
    std::unique_ptr<CTXMesh> unit = CTXMesh::quad(false, false, true);
    M44 identity;
};

TEST_F(CTXBatchTest, QuadsOfOneProgramAndTextureShareOneDrawUntilTheStateChanges) {
    // Each case runs between two equal quads. 1 means that they shared a draw, 2 that the change
    // split them, and 3 that the case added a quad of its own material, which needs a draw between
    // the two.
    const struct {
        std::string name;
        std::function<void()> between;
        int64_t draws;
    } cases[] = {
        {"nothing", [] {}, 1},
        {"another texture", [&] { quad(plain, second); }, 3},
        {"another program", [&] { quad(other, first); }, 3},
        {"the blend mode", [] { CTX::ctx().setBlendMode(BlendFactor::SourceAlpha, BlendFactor::One); }, 2},
        {"the same blend mode again", [] { CTX::ctx().setBlendMode(BlendFactor::One, BlendFactor::One); }, 1},
        {"the depth test", [] { CTX::ctx().setDepthTest(true, platform::CompareMode::Less); }, 2},
        {"the culling", [] { CTX::ctx().setCulling(platform::TriangleFace::Back); }, 2},
        {"the target", [&] { CTX::ctx().setRenderTarget(nullptr); }, 2},
        {"a program bound outside", [&] { other.bind(); }, 2},
        {"a texture bound outside", [&] { second.bindAt(0); }, 2},
    };
    // The starting blend mode must be the one that the case "the same blend mode again" sets, or
    // that case would count as a change.
    CTX::ctx().setBlendMode(BlendFactor::One, BlendFactor::One);
    for (const auto& c : cases) {
        // The batch's draw count runs on from case to case, so the difference is compared; the
        // recorder is cleared instead.
        const int64_t before = batch().drawCount();
        gpu->clearCalls();
        quad(plain, first);
        c.between();
        quad(plain, first);
        batch().endFrame();
        EXPECT_EQ(batch().drawCount() - before, c.draws) << c.name;
        EXPECT_EQ(gpu->count(Op::DrawTriangles), c.draws) << c.name;
        // Puts back what a case may have changed, so that the next one starts from the same state.
        CTX::ctx().setBlendMode(BlendFactor::One, BlendFactor::One);
        CTX::ctx().setDepthTest(false, platform::CompareMode::Always);
        CTX::ctx().setCulling(platform::TriangleFace::None);
    }
}

TEST_F(CTXBatchTest, OneDrawTakesEveryQuadAppendedAndUploadsOnlyItsOwnVertices) {
    quad(plain, first);
    quad(plain, first);
    gpu->clearCalls();
    // The flush draws the first two quads but does not rewind the buffer: the third quad lands
    // behind them, at index 2 * 6 = 12. Only endFrame brings the vertex count back to 0.
    batch().flush();
    quad(plain, second);
    batch().endFrame();
    std::vector<std::string> draws;
    for (const std::string& call : gpu->calls()) {
        if (call.rfind("drawTriangles", 0) == 0) draws.push_back(call);
    }
    ASSERT_EQ(draws.size(), 2u);
    // Four triangles from index 0, then two from the third quad's first index.
    EXPECT_NE(draws[0].find(", 0, 4)"), std::string::npos) << draws[0];
    EXPECT_NE(draws[1].find(", 12, 2)"), std::string::npos) << draws[1];
    EXPECT_EQ(gpu->count(Op::UploadVertices), 2);
    EXPECT_EQ(batch().vertexCount(), 0);
}

TEST_F(CTXBatchTest, AFrameOfMoreQuadsThanOneBufferHoldsIsDrawnInTurnsFromTheBeginning) {
    // A quad takes four vertices, so this many fill the buffer exactly. The one extra quad forces
    // a draw of the full buffer and starts again at the beginning, which leaves 1 draw and 4
    // vertices; endFrame then makes the second draw.
    constexpr int32_t quadsPerBuffer = CTXBatch::MAX_VERTICES / 4;
    for (int32_t n = 0; n < quadsPerBuffer + 1; ++n) {
        quad(plain, first);
    }
    EXPECT_EQ(batch().drawCount(), 1);
    EXPECT_EQ(batch().vertexCount(), 4);
    batch().endFrame();
    EXPECT_EQ(gpu->count(Op::DrawTriangles), 2);
}

TEST_F(CTXBatchTest, AMeshWhoseTrianglePairsShareNoEdgeIsRefused) {
    // Six separate vertices, three for each triangle: the pair has no edge in common and so does
    // not form a quad.
    CTXMesh mesh(false, false, true);
    for (int i = 0; i < 6; ++i) {
        mesh.pushNamedData(i, i * i);
    }
    mesh.pushTriangle(0, 1, 2).pushTriangle(3, 4, 5);
    batch().setMaterial(plain, first.texHandle);
    EXPECT_THROW(batch().appendQuads(mesh, identity, {1, 1, 1, 1}, {}), ResourceError);
    // The triangles do form a quad here, but they name vertices 0 to 3 while the mesh has only
    // vertex 0.
    CTXMesh missing(false, false, true);
    missing.pushNamedData().pushTriangle(0, 1, 2).pushTriangle(0, 2, 3);
    EXPECT_THROW(batch().appendQuads(missing, identity, {1, 1, 1, 1}, {}), ResourceError);
    // Nothing of either is left to be drawn with the quads that follow.
    EXPECT_EQ(batch().vertexCount(), 0);
}

TEST_F(CTXBatchTest, ColoursAreTheMeshsTimesTheTintAndTheOffsetFollowsTheVertexAlpha) {
    CTXMesh mesh(false, true, true);
    for (int i = 0; i < 4; ++i) {
        mesh.pushNamedData(i, 0, 0, 0, 0, 0, 0.5, 1, 0.25, 0.5, 0.1 * i, 0.2);
    }
    mesh.pushTriangle(0, 1, 2).pushTriangle(0, 2, 3);
    batch().setMaterial(plain, first.texHandle);
    // Colour is the mesh's times the tint: 0.5 * 2, 1 * 1, 0.25 * 4 and 0.5 * 1 give 1, 1, 1, 0.5.
    // The offset is scaled by the vertex alpha of 0.5: 0.5 becomes 0.25 and 1 becomes 0.5.
    batch().appendQuads(mesh, identity, {2, 1, 4, 1}, {0.5, 0, 0, 1});
    const auto v = batch().vertices();
    ASSERT_EQ(v.size(), 4u * CTXBatch::FLOATS_PER_VERTEX);
    // Skips the first four floats of vertex 0 and compares its colour, texture coordinates (0,
    // 0.2) and offset, in that order.
    EXPECT_EQ(std::vector<float>(v.begin() + 4, v.begin() + 14),
              (std::vector<float>{1, 1, 1, 0.5f, 0, 0.2f, 0.25f, 0, 0, 0.5f}));
}

// The mirror image is the numbers appendQuads gives through the matrix with its first row
// negated, also when it no longer fits in the buffer and the frame starts again.
TEST_F(CTXBatchTest, AMirroredAppendIsTheAppendThroughTheMatrixWithItsFirstRowNegated) {
    M44 m;
    m.M00 = 0.7, m.M01 = -0.3, m.M03 = 0.125, m.M10 = 0.2, m.M11 = 0.9, m.M13 = -0.4;
    M44 mirrored(m);
    mirrored.M00 = -m.M00, mirrored.M01 = -m.M01, mirrored.M02 = -m.M02, mirrored.M03 = -m.M03;
    CTXMesh coloured(false, true, true);
    coloured.pushNamedData(-1, -1, 0, 0, 0, 0, 1, 0.5, 0.25, 1, 0, 1)
        .pushNamedData(1, -1, 0, 0, 0, 0, 0.5, 1, 0.25, 0.5, 1, 1)
        .pushNamedData(1, 1, 0, 0, 0, 0, 0.25, 0.5, 1, 1, 1, 0)
        .pushNamedData(-1, 1, 0, 0, 0, 0, 1, 1, 1, 0.75, 0, 0);
    coloured.pushTriangle(0, 1, 2).pushTriangle(0, 2, 3);
    const CTXBatch::Rgba tint{2, 1, 0.5, 1}, offset{0.25, 0, 0, 0.5};
    // The image and its mirror need eight vertices. The second value leaves room for four, so the
    // pair cannot fit in what is left.
    for (const int32_t filled : {0, CTXBatch::MAX_VERTICES - 4}) {
        CTXBatch both;
        CTXBatch apart;
        for (int32_t v = 0; v < filled; v += 4) {
            both.appendQuads(*unit, identity, tint, {});
            apart.appendQuads(*unit, identity, tint, {});
        }
        both.appendQuadsAndMirror(coloured, m, tint, offset);
        // The order matters: the plain image comes first and the mirrored one second, as the
        // vertices are compared one by one.
        apart.appendQuads(coloured, m, tint, offset);
        apart.appendQuads(coloured, mirrored, tint, offset);
        EXPECT_EQ(std::vector<float>(both.vertices().begin(), both.vertices().end()),
                  std::vector<float>(apart.vertices().begin(), apart.vertices().end()))
            << filled << " vertices before";
    }
}

// Each frame through a copy appends what appendQuads itself would: kept, copied, or made anew
// when the layout, the matrix or a colour changed.
TEST_F(CTXBatchTest, AQuadsCopyAppendsWhatTheMeshWouldInEveryFrame) {
    CTXBatch::Copy copy;
    M44 moved;
    moved.setTranslation(0.25, 0, 0);
    // Appends once through the copy and once directly, each in a frame of its own, so that both
    // start from an empty buffer. The first result is saved before endFrame, because the second
    // append writes to the same batch.
    const auto frameThroughCopy = [&](int64_t layout, const M44& m, const CTXBatch::Rgba& tint) {
        batch().setMaterial(plain, first.texHandle);
        batch().appendQuads(copy, layout, *unit, m, tint, {});
        std::vector<float> through(batch().vertices().begin(), batch().vertices().end());
        batch().endFrame();
        batch().setMaterial(plain, first.texHandle);
        batch().appendQuads(*unit, m, tint, {});
        const std::vector<float> direct(batch().vertices().begin(), batch().vertices().end());
        batch().endFrame();
        return through == direct;
    };
    const CTXBatch::Rgba white{1, 1, 1, 1};
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(frameThroughCopy(1, identity, white)) << "frame " << frame;
    }
    // Each change is followed by a frame with equal arguments, so both the frame that notices the
    // change and the one after it are compared.
    EXPECT_TRUE(frameThroughCopy(1, moved, white));
    EXPECT_TRUE(frameThroughCopy(1, moved, white));
    EXPECT_TRUE(frameThroughCopy(1, moved, {0.5, 1, 1, 1}));
    EXPECT_TRUE(frameThroughCopy(1, moved, {0.5, 1, 1, 1}));
    // The mesh itself changes here, moving a corner from (-1, -1) to (-2, -2). The layout number
    // goes from 1 to 2 with it, which is how the copy learns that its vertices are out of date.
    unit->setNamedData(0, -2, -2, 0, 0, 0, -1, 1, 1, 1, 1, 0, 1);
    EXPECT_TRUE(frameThroughCopy(2, moved, {0.5, 1, 1, 1}));
    EXPECT_TRUE(frameThroughCopy(2, moved, {0.5, 1, 1, 1}));
}

TEST_F(CTXBatchTest, AfterANewContextTheBatchDrawsOnItWithBuffersOfItsOwn) {
    quad(plain, first);
    batch().endFrame();
    gpu->loseDevice();
    platform::RecordingGpu& replacement = host.provideGpu();
    // Counted after provideGpu, so anything made again during that call is not part of the three
    // expected below.
    const std::size_t before = replacement.resourceCount();
    quad(plain, first);
    batch().endFrame();
    EXPECT_EQ(replacement.count(Op::DrawTriangles), 1);
    // The vertex and index buffers and the program, made again in the new context.
    EXPECT_EQ(replacement.resourceCount(), before + 3);
}

} // namespace
