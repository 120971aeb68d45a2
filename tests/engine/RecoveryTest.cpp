/*
 * Plays through the loss of a graphics context and checks what managed resources do when a
 * replacement arrives. The helper marks the recording context as lost and lets the host provide a
 * new one, upon which CTX calls recover() on the registered resources. Textures are created again
 * at once from contents they kept, or redrawn by their owner through a callback, whereas meshes
 * only drop their buffers and rebuild them on demand. CTX is global, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/resources/ByteReader.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/gpu/TextureContainer.h"

namespace {

using platform::Bitmap;
using platform::RecordingGpu;
using Op = RecordingGpu::Op;

// Counts the recover calls CTX makes; a failing one throws.
class Probe : public CTXManaged {
public:
    explicit Probe(bool failing = false) : _failing(failing) {}
    int32_t recovered = 0;

protected:
    void recover() override {
        // Counted before the throw, so a failing probe still shows that it was called.
        ++recovered;
        if (_failing) {
            throw std::runtime_error("probe broke");
        }
    }

private:
    bool _failing;
};

class RecoveryTest : public testing::Test {
protected:
    RecoveryTest() {
        // Clears whatever an earlier test left in the global state before this host's platform is
        // installed.
        CTX::resetForTests();
        CTX::init(host.platform());
    }
    ~RecoveryTest() override { CTX::resetForTests(); }

    // Loses the current context and takes up its replacement.
    RecordingGpu& replaceContext() {
        // The loss must come before the new context is provided; the returned reference is to the
        // replacement, not to the lost one.
        static_cast<RecordingGpu&>(*CTX::gpuContext()).loseDevice();
        return host.provideGpu();
    }
    static const RecordingGpu::Texture& recorded(const CTXTexture& texture) {
        // Dereferences the handle, so it may only be used on a texture that has been created.
        return static_cast<const RecordingGpu::Texture&>(*texture.texHandle);
    }

    TestHost host;
};

TEST_F(RecoveryTest, OnlyAReplacementContextWalksTheRegistry) {
    Probe probe;
    Probe disposed;
    disposed.dispose();
    // The very first context has nothing to recover, so the count stays 0. The disposed probe has
    // left the registry and is not called later either.
    host.provideGpu();
    EXPECT_EQ(probe.recovered, 0);
    replaceContext();
    EXPECT_EQ(probe.recovered, 1);
    EXPECT_EQ(disposed.recovered, 0);
    replaceContext();
    EXPECT_EQ(probe.recovered, 2);
}

TEST_F(RecoveryTest, AResourceThatFailsToRecoverIsLoggedAndTheOthersGoOn) {
    host.provideGpu();
    Probe failing(true);
    Probe after;
    // The exception is caught for each resource separately, so one failure neither escapes to the
    // caller nor stops the walk. Its message goes to the log behind a fixed prefix.
    replaceContext();
    EXPECT_EQ(failing.recovered, 1);
    EXPECT_EQ(after.recovered, 1);
    const auto& lines = host.debugOutput.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "resource recovery failed: probe broke"), lines.end());
}

TEST_F(RecoveryTest, TexturesUploadAgainWhatTheyHeld) {
    RecordingGpu& lost = host.provideGpu();
    // A size of 8 by 4 gives four mip levels: 8×4, 4×2, 2×1 and 1×1. The loops over level rely on
    // that number.
    Bitmap image(8, 4, true, 0);
    image.setPixel(1, 2, 0xFF336699);
    image.setPixel(6, 0, 0x80402010);
    CTXTexture mipmapped;
    mipmapped.uploadBitmapData(image, true, std::nullopt, false, true);
    Bitmap single(2, 2, false, 0xFFABCDEF);
    CTXTexture plain;
    plain.uploadBitmapData(single);
    const std::vector<std::vector<uint8_t>> blocks = {std::vector<uint8_t>(16, 0x77)};
    const auto bytes = platform::TextureContainer::write(5, 2, 2, blocks);
    ByteReader reader(bytes);
    CTXTexture compressed;
    compressed.uploadCompressed(reader);
    // Bytes that stay are kept as a view; the copy of the first does not depend on its source.
    std::vector<uint8_t> source = bytes;
    ByteReader copiedReader(source);
    CTXTexture copied;
    copied.uploadCompressed(copiedReader);
    ByteReader stayingReader(bytes);
    CTXTexture staying;
    // With true the texture keeps no bytes of its own, so the buffer has to outlive it. Here bytes
    // is declared earlier and thus destroyed later.
    staying.uploadCompressed(stayingReader, true);
    // Wiping the source before the context is replaced proves the copy: a mere view would upload
    // zeros the second time.
    std::fill(source.begin(), source.end(), uint8_t{0});
    CTXTexture target;
    // Created without pixels, so only its size and its render target flag can be restored.
    target.createTexture(16, 16, std::nullopt, true);
    CTXTexture never;

    // Pixels are copied out now, because the old texture objects are gone once the context has
    // been replaced.
    std::vector<std::vector<uint32_t>> before;
    for (uint32_t level = 0; level < 4; ++level) {
        before.push_back(recorded(mipmapped).level(level));
    }
    const auto plainBefore = recorded(plain).level(0);

    RecordingGpu& gpu = replaceContext();
    EXPECT_EQ(lost.resourceCount(), 0u);
    // Seven textures exist, but the one that was never uploaded has nothing to restore and keeps
    // its null handle.
    EXPECT_EQ(gpu.count(Op::CreateTexture), 6);
    for (const CTXTexture* texture : {&mipmapped, &plain, &compressed, &copied, &staying, &target}) {
        ASSERT_NE(texture->texHandle, nullptr);
        // A handle that is not null could still belong to the lost context, so its owner is
        // compared too.
        EXPECT_EQ(&texture->texHandle->owner(), &gpu);
    }
    for (uint32_t level = 0; level < 4; ++level) {
        EXPECT_EQ(recorded(mipmapped).level(level), before[level]) << level;
    }
    EXPECT_EQ(recorded(plain).level(0), plainBefore);
    EXPECT_EQ(recorded(compressed).compressedData(), bytes);
    EXPECT_EQ(recorded(copied).compressedData(), bytes);
    EXPECT_EQ(recorded(staying).compressedData(), bytes);
    EXPECT_EQ(compressed.texHandle->format(), platform::TextureFormat::CompressedAlpha);
    EXPECT_EQ(target.texHandle->width(), 16);
    EXPECT_TRUE(target.texHandle->optimizeForRenderToTexture());
    EXPECT_EQ(never.texHandle, nullptr);
    EXPECT_TRUE(mipmapped.isUploaded);

    plain.bindAt(0);
    EXPECT_EQ(gpu.texture(0), plain.texHandle);
}

TEST_F(RecoveryTest, AnOwnerDrawsAgainIntoATextureThatCameBack) {
    host.provideGpu();
    CTXTexture white;
    white.createTexture(4, 4);
    std::vector<platform::GpuTexture*> redrawn;
    // What was drawn on the GPU has no copy to upload from, so the owner repeats the drawing. The
    // callback runs when texHandle and CTX::gpuContext() already belong to the new context, and it
    // returns to the back buffer so that later drawing does not land in the texture.
    white.setOnRecovered([&](CTXTexture& texture) {
        redrawn.push_back(texture.texHandle);
        platform::Gpu& gpu = *CTX::gpuContext();
        gpu.setRenderToTexture(*texture.texHandle);
        gpu.clear(1, 1, 1, 1);
        gpu.setRenderToBackBuffer();
    });
    RecordingGpu& gpu = replaceContext();
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_EQ(redrawn[0], white.texHandle);
    EXPECT_EQ(&white.texHandle->owner(), &gpu);
    EXPECT_EQ(gpu.count(Op::SetRenderToTexture), 1);
    EXPECT_EQ(gpu.lastClear().red, 1);
}

TEST_F(RecoveryTest, MeshesDropTheirBuffersAndMakeThemAgainAtTheNextBind) {
    RecordingGpu& lost = host.provideGpu();
    const auto mesh = CTXMesh::quad(false, false, true);
    mesh->bind();
    mesh->draw();
    const auto unused = CTXMesh::circle(8);

    RecordingGpu& gpu = replaceContext();
    EXPECT_EQ(lost.resourceCount(), 0u);
    // Recovery itself creates nothing for meshes, whether they were bound before or not; the
    // buffers appear only with the bind below.
    EXPECT_EQ(gpu.resourceCount(), 0u);
    // Restarts the counts, so the ones below cover just this bind and draw.
    gpu.clearCalls();
    mesh->bind();
    mesh->draw();
    EXPECT_EQ(gpu.count(Op::CreateVertexBuffer), 1);
    EXPECT_EQ(gpu.count(Op::CreateIndexBuffer), 1);
    EXPECT_EQ(gpu.count(Op::DrawTriangles), 1);
    EXPECT_NE(gpu.vertexSlot(0).buffer, nullptr);
}

// A mesh filled vertex by vertex may have a vertex buffer and, for now, no triangles.
TEST_F(RecoveryTest, AMeshWithOnlyAVertexBufferMakesItAgainInTheNewContext) {
    RecordingGpu& lost = host.provideGpu();
    CTXMesh mesh(false, true, false);
    // Three vertices and no triangle: recovery has to cope with a mesh that has no index buffer.
    mesh.pushNamedData(0, 0, 0).pushNamedData(1, 0, 0).pushNamedData(0, 1, 0);
    mesh.update();

    RecordingGpu& gpu = replaceContext();
    EXPECT_EQ(lost.resourceCount(), 0u);
    mesh.pushTriangle(0, 1, 2);
    mesh.update();
    mesh.bind();
    mesh.draw();
    // Counts run from the creation of the new context, so exactly one vertex buffer means that
    // recovery, update() and bind() together did not make it twice.
    EXPECT_EQ(gpu.count(Op::CreateVertexBuffer), 1);
    EXPECT_EQ(gpu.count(Op::DrawTriangles), 1);
}

} // namespace
