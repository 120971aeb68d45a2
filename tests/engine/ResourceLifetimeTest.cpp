// What a resource holds on the GPU lives exactly as long as the resource: dispose and destruction
// free it, counted by the recording GPU's live objects.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/resources/CTXTexture.h"

namespace {

using platform::Bitmap;
using platform::RecordingGpu;

// Both programs are a single move into the output, enough for a bind to make a real program. The
// tests compare only object counts, so what it would draw does not matter.
class CopyProgram : public CTXShaderProgram {
protected:
    void compileFragmentProgram() override { mov().out().ref(ShaderRegisterReference::temp(0)); }
    void compileVertexProgram() override { mov().out().ref(ShaderRegisterReference::attribute(0)); }
};

// A resource with its GPU objects made, and how many it made.
struct Made {
    std::unique_ptr<CTXManaged> resource;
    // Written by hand in each maker, not measured, so the tests can hold the recording GPU's own
    // count against it.
    std::size_t gpuObjects;
};

struct Kind {
    const char* name;
    std::function<Made()> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// Binds before returning, so that both objects exist when the test takes its count.
Made boundMesh() {
    auto mesh = CTXMesh::quad(false, false, true);
    mesh->bind();
    return {std::move(mesh), 2};
}

// Expects one object for the whole texture, however many mip levels it has. The bitmap is gone
// once this returns, so a texture made again in a later context cannot read it from here.
Made mipmappedTexture() {
    auto texture = std::make_unique<CTXTexture>();
    Bitmap image(8, 8, true, 0xFF102030);
    texture->uploadBitmapData(image, true);
    return {std::move(texture), 1};
}

Made renderTarget() {
    auto texture = std::make_unique<CTXTexture>();
    texture->createTexture(16, 16, std::nullopt, true);
    return {std::move(texture), 1};
}

Made boundProgram() {
    auto program = std::make_unique<CopyProgram>();
    program->bind();
    return {std::move(program), 1};
}

// The destructor body runs before the members are destroyed, so the engine is reset while the host
// and its GPU still exist. Keep `host` declared before `gpu`, whose initialiser calls it.
class ResourceLifetime : public testing::TestWithParam<Kind> {
protected:
    ~ResourceLifetime() override { CTX::resetForTests(); }

    TestHost host;
    RecordingGpu& gpu = host.startEngine();
};

TEST_P(ResourceLifetime, DisposeFreesWhatItHoldsOnTheGpu) {
    // A baseline instead of zero, so whatever the engine itself made at the start drops out of the
    // comparison.
    const std::size_t before = gpu.resourceCount();
    Made made = GetParam().make();
    ASSERT_EQ(gpu.resourceCount(), before + made.gpuObjects);
    made.resource->dispose();
    EXPECT_EQ(gpu.resourceCount(), before);
    // The second dispose and then the destructor both meet an already empty resource; neither may
    // lower the count below the baseline.
    made.resource->dispose();
    made.resource.reset();
    EXPECT_EQ(gpu.resourceCount(), before) << "a disposed resource frees nothing twice";
}

TEST_P(ResourceLifetime, DestructionFreesWhatItHoldsOnTheGpu) {
    const std::size_t before = gpu.resourceCount();
    Made made = GetParam().make();
    ASSERT_EQ(gpu.resourceCount(), before + made.gpuObjects);
    made.resource.reset();
    EXPECT_EQ(gpu.resourceCount(), before);
}

// No baseline here: the count in the replacement must equal the resource's own objects exactly, so
// nothing else may have been made there. The bind is what makes them again after the loss.
TEST_P(ResourceLifetime, WhatItMadeAgainInAReplacementContextIsFreedThere) {
    Made made = GetParam().make();
    gpu.loseDevice();
    RecordingGpu& replacement = host.provideGpu();
    made.resource->bind();
    ASSERT_EQ(replacement.resourceCount(), made.gpuObjects);
    made.resource.reset();
    EXPECT_EQ(replacement.resourceCount(), 0u);
}

// The names become part of the test names, so each must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Table, ResourceLifetime,
                         testing::Values(Kind{"BoundMesh", boundMesh},
                                         Kind{"MipmappedTexture", mipmappedTexture},
                                         Kind{"RenderTarget", renderTarget},
                                         Kind{"BoundProgram", boundProgram}),
                         [](const testing::TestParamInfo<Kind>& entry) { return entry.param.name; });

// Two meshes cover two moments: one is destroyed after the reset while the old GPU can still be
// asked, the other once the host is gone too. The host is on the heap so that it can be destroyed
// midway.
TEST(ResourceLifetimeAfterReset, AResourceThatOutlivesTheEngineIsOnlyForgotten) {
    auto host = std::make_unique<TestHost>();
    RecordingGpu& gpu = host->startEngine();
    auto forgotten = CTXMesh::quad();
    forgotten->bind();
    auto outlivesTheHost = CTXMesh::quad();
    outlivesTheHost->bind();
    CTX::resetForTests();
    EXPECT_TRUE(CTX::ctx().managedList().empty());
    // Taken after the reset, so what the reset itself does to the GPU is not blamed on the mesh.
    const std::size_t resources = gpu.resourceCount();
    const std::size_t calls = gpu.calls().size();
    forgotten.reset();
    EXPECT_EQ(gpu.resourceCount(), resources) << "a forgotten mesh freed buffers of the old engine's context";
    EXPECT_EQ(gpu.calls().size(), calls);
    host.reset();
    // Under AddressSanitizer, a touch of the gone context's objects fails here.
    outlivesTheHost.reset();
}

// The game disposes and makes its meshes anew every game; its interface nodes come and go.
TEST(ResourceLifetimeOverGames, MeshesAndNodesMadeAgainAndAgainLeaveNothingBehind) {
    TestHost host;
    RecordingGpu& gpu = host.startEngine();
    // Bound before the baseline is taken, so its own object is part of `before`. It is destroyed
    // after the reset at the end but before the host, as locals go in reverse order.
    CopyProgram program;
    program.bind();
    const std::size_t before = gpu.resourceCount();
    for (int game = 0; game < 50; ++game) {
        auto ring = CTXMesh::ring(16, 0.3);
        ring->bind();
        ring->dispose();
        QuadElement node;
        node.dispose();
    }
    EXPECT_EQ(gpu.resourceCount(), before);
    CTX::resetForTests();
}

} // namespace
