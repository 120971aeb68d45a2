/*
 * Checks the recording GPU, which keeps calls as text, counts them by kind and holds the state
 * they leave behind. Tests create resources through the general interface, upload and bind them,
 * then read back the call list, the counts or the stored data. A table of bad calls at the end
 * shows that each throws GpuError and leaves no trace in the call list beyond the resources made
 * for it.
 */
#include "platform/headless/RecordingGpu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/Bitmap.h"
#include "platform/PlatformError.h"
#include "platform/gpu/ShaderBytecode.h"

using platform::BlendFactor;
using platform::CompareMode;
using platform::GpuError;
using platform::ProgramType;
using platform::RecordingGpu;
using platform::TextureFormat;
using platform::TriangleFace;
using platform::VertexFormat;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The header of each stage; the fragment program then holds one instruction: mov oc, fc0.
constexpr uint8_t EMPTY_VERTEX_PROGRAM[] = {0xA0, 1, 0, 0, 0, 0xA1, 0};
// The header fills bytes 0 to 6, so the instruction starts at byte 7, the one the
// malformed-bytecode test changes.
constexpr uint8_t FRAGMENT_PROGRAM[] = {
    0xA0, 1, 0,  0,    0, 0xA1, 1,    // header
    0,    0, 0,  0,                   // mov
    0,    0, 15, 3,                   // oc
    0,    0, 0,  0xE4, 1, 0,    0, 0, // fc0
    0,    0, 0,  0,    0, 0,    0, 0, // no second source
};

} // namespace

TEST(RecordingGpu, RecordsCallsInOrderWithTheirArguments) {
    RecordingGpu gpu;
    gpu.configureBackBuffer(540, 960, 0);
    auto& texture = gpu.createTexture(64, 32, TextureFormat::Bgra, true);
    gpu.setRenderToTexture(texture);
    gpu.clear(0, 0.5, 0);
    gpu.setRenderToBackBuffer();
    gpu.setTextureAt(0, &texture);
    gpu.setBlendFactors(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
    gpu.setDepthTest(false, CompareMode::Always);
    gpu.setCulling(TriangleFace::None);
    gpu.present();

    // The text includes arguments the caller left to their defaults: clear(0, 0.5, 0) is recorded
    // with 1, 1, 0 added. Resources appear as kind and number, so the expected text does not
    // depend on addresses.
    EXPECT_THAT(
        gpu.calls(),
        ElementsAre("configureBackBuffer(540, 960, 0, true)", "createTexture(texture#1, 64, 32, Bgra, true)",
                    "setRenderToTexture(texture#1, false, 0)", "clear(0, 0.5, 0, 1, 1, 0)",
                    "setRenderToBackBuffer()", "setTextureAt(0, texture#1)",
                    "setBlendFactors(SourceAlpha, OneMinusSourceAlpha)", "setDepthTest(false, Always)",
                    "setCulling(None)", "present()"));
    EXPECT_EQ(gpu.count(RecordingGpu::Op::Present), 1);
    EXPECT_EQ(gpu.texture(0), &texture);
    // A null target stands for the back buffer, so the texture set earlier must be gone.
    EXPECT_EQ(gpu.renderTarget(), nullptr);
    EXPECT_EQ(gpu.backBuffer().width, 540);
}

TEST(RecordingGpu, KeepsUploadedDataAsTheGpuWouldStoreIt) {
    RecordingGpu gpu;
    auto& vertices = gpu.createVertexBuffer(3, 2);
    const double values[] = {0.1, 1, 2, 3, 4, 5};
    // Starts at vertex 1 and writes 2 vertices of 2 floats each: floats 2 to 5 receive 0.1, 1, 2
    // and 3, vertex 0 stays zero, and the last two source values go unused.
    vertices.uploadFromVector(values, 1, 2);
    auto& indices = gpu.createIndexBuffer(3);
    const uint32_t triangle[] = {2, 1, 0};
    indices.uploadFromVector(triangle, 0, 3);
    auto& program = gpu.createProgram();
    program.upload(EMPTY_VERTEX_PROGRAM, FRAGMENT_PROGRAM);
    const double constants[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight values fill two registers of four floats. Starting at register 2 they land in floats 8
    // to 15, so float 7, the end of register 1, must still be 0.
    gpu.setProgramConstantsFromVector(ProgramType::Fragment, 2, constants);
    gpu.setVertexBufferAt(1, &vertices, 1, VertexFormat::Float1);

    // The create calls return the general interface; the cast reaches the recorded contents, and
    // throws if the object is of another type.
    const auto& recordedVertices = dynamic_cast<const RecordingGpu::VertexBuffer&>(vertices);
    EXPECT_THAT(recordedVertices.data(), ElementsAre(0, 0, 0.1f, 1, 2, 3));
    EXPECT_THAT(dynamic_cast<const RecordingGpu::IndexBuffer&>(indices).indices(), ElementsAre(2, 1, 0));
    EXPECT_THAT(dynamic_cast<const RecordingGpu::Program&>(program).fragmentProgram(),
                ElementsAreArray(FRAGMENT_PROGRAM));
    const auto& fragment = gpu.constants(ProgramType::Fragment);
    EXPECT_THAT(std::vector<float>(fragment.begin() + 8, fragment.begin() + 16),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(fragment[7], 0);
    EXPECT_EQ(gpu.vertexSlot(1).bufferOffset, 1);
    EXPECT_EQ(gpu.calls().back(), "setVertexBufferAt(1, vertexBuffer#1, 1, Float1)");
}

TEST(RecordingGpu, ProgramUploadRejectsMalformedBytecodeAndKeepsWhatItHad) {
    RecordingGpu gpu;
    auto& program = gpu.createProgram();
    program.upload(EMPTY_VERTEX_PROGRAM, FRAGMENT_PROGRAM);
    std::vector<uint8_t> unknownOpcode(std::begin(FRAGMENT_PROGRAM), std::end(FRAGMENT_PROGRAM));
    // Byte 7 is the first byte of the opcode, right after the seven-byte header.
    unknownOpcode[7] = 99;
    // Lacks just the last byte, so the header and opcode are sound and only the length is wrong.
    const std::vector<uint8_t> truncated(std::begin(FRAGMENT_PROGRAM), std::end(FRAGMENT_PROGRAM) - 1);

    EXPECT_THROW(program.upload(EMPTY_VERTEX_PROGRAM, unknownOpcode), platform::ShaderBytecodeError);
    EXPECT_THROW(program.upload(EMPTY_VERTEX_PROGRAM, truncated), platform::ShaderBytecodeError);
    EXPECT_THROW(program.upload(FRAGMENT_PROGRAM, FRAGMENT_PROGRAM), platform::ShaderBytecodeError)
        << "a fragment program in the vertex place";
    // The three failed uploads must not have replaced the good program, not even in part, and the
    // count below shows that they were not recorded as uploads either.
    EXPECT_THAT(dynamic_cast<const RecordingGpu::Program&>(program).fragmentProgram(),
                ElementsAreArray(FRAGMENT_PROGRAM));
    EXPECT_EQ(gpu.count(RecordingGpu::Op::UploadProgram), 1);
}

TEST(RecordingGpu, TextureKeepsEachMipLevel) {
    RecordingGpu gpu;
    auto& texture = gpu.createTexture(4, 2, TextureFormat::Bgra);
    // Each level halves both sides, but never below 1: 4x2, then 2x1, then 1x1. Level 1 therefore
    // holds two pixels and level 2 a single one.
    texture.uploadFromBitmap(platform::Bitmap(4, 2, true, 0x11223344), 0);
    texture.uploadFromBitmap(platform::Bitmap(2, 1, true, 0x55667788), 1);
    texture.uploadFromBitmap(platform::Bitmap(1, 1, true, 0x99AABBCC), 2);

    const auto& recorded = dynamic_cast<const RecordingGpu::Texture&>(texture);
    EXPECT_THAT(recorded.level(1), ElementsAre(0x55667788u, 0x55667788u));
    EXPECT_THAT(recorded.level(2), ElementsAre(0x99AABBCCu));
    EXPECT_EQ(gpu.calls().back(), "texture#1.uploadFromBitmap(2, 1x1)");
}

TEST(RecordingGpu, DisposeEndsBindingsAndFreesTheResource) {
    RecordingGpu gpu;
    auto& texture = gpu.createTexture(4, 4, TextureFormat::Bgra);
    auto& vertices = gpu.createVertexBuffer(4, 3);
    gpu.setTextureAt(3, &texture);
    gpu.setVertexBufferAt(0, &vertices, 0, VertexFormat::Float3);
    gpu.setRenderToTexture(texture);
    // The texture is bound as a sampler and as the render target at the same time, so disposing of
    // it has to clear both places.
    texture.dispose();
    vertices.dispose();

    EXPECT_EQ(gpu.texture(3), nullptr);
    EXPECT_EQ(gpu.vertexSlot(0).buffer, nullptr);
    EXPECT_EQ(gpu.renderTarget(), nullptr);
    EXPECT_EQ(gpu.resourceCount(), 0u);
    // Numbers run across all kinds of resource: the texture took 1, so the first vertex buffer is
    // number 2.
    EXPECT_EQ(gpu.calls().back(), "dispose(vertexBuffer#2)");
}

TEST(RecordingGpu, WithoutCallTextOnlyCountsAndState) {
    RecordingGpu gpu;
    // Stops the text list from growing while the counts and the latest state go on being kept.
    gpu.setKeepCalls(false);
    gpu.clear(1, 0, 0);
    gpu.clear(0, 1, 0);
    EXPECT_TRUE(gpu.calls().empty());
    EXPECT_EQ(gpu.count(RecordingGpu::Op::Clear), 2);
    // Green is 1 only in the second clear, so this shows that the latest call wins.
    EXPECT_EQ(gpu.lastClear().green, 1);
}

TEST(RecordingGpu, DeviceLossReportsDisposed) {
    RecordingGpu gpu;
    EXPECT_FALSE(gpu.disposed());
    gpu.loseDevice();
    EXPECT_TRUE(gpu.disposed());
    EXPECT_EQ(gpu.driverInfo(), "Disposed");
}

// `call` gets a fresh GPU and must make whatever resources it needs itself, then make the one call
// that is to be refused.
struct RejectedCall {
    const char* name;
    std::function<void(RecordingGpu&)> call;
};

class GpuRejects : public testing::TestWithParam<RejectedCall> {};

TEST_P(GpuRejects, CallOutsideTheLimitsWithoutReachingTheBackend) {
    RecordingGpu gpu;
    EXPECT_THROW(GetParam().call(gpu), GpuError);
    // Only the resources the case made reached the backend.
    for (const std::string& call : gpu.calls()) {
        EXPECT_THAT(call, testing::StartsWith("create"));
    }
}

namespace {

// Holds six indices, enough for two triangles from the start. Drawing two from index 3 needs
// indices 3 to 8 and runs past the end.
platform::GpuIndexBuffer& firstIndexBuffer(RecordingGpu& gpu) { return gpu.createIndexBuffer(6); }

} // namespace

// The cases are built to be valid apart from the one rule they break, so that a GpuError can be
// put down to that rule. Null resources, for instance, are accepted when unbinding, which leaves
// the slot number as the fault.
INSTANTIATE_TEST_SUITE_P(
    Table, GpuRejects,
    testing::Values(
        RejectedCall{"TextureTooWide",
                     [](RecordingGpu& g) { g.createTexture(4097, 4, TextureFormat::Bgra); }},
        RejectedCall{"TextureEmpty", [](RecordingGpu& g) { g.createTexture(0, 4, TextureFormat::Bgra); }},
        RejectedCall{"BackBufferEmpty", [](RecordingGpu& g) { g.configureBackBuffer(0, 960, 0); }},
        RejectedCall{"SamplerEight", [](RecordingGpu& g) { g.setTextureAt(8, nullptr); }},
        RejectedCall{"SlotNegative", [](RecordingGpu& g) { g.setVertexBufferAt(-1, nullptr); }},
        RejectedCall{"VertexConstantsPastTheLastRegister",
                     [](RecordingGpu& g) {
                         // Exactly one register's worth, so the length is fine and only register
                         // 128, the first after 0 to 127, is wrong.
                         const double four[] = {1, 2, 3, 4};
                         g.setProgramConstantsFromVector(ProgramType::Vertex, 128, four);
                     }},
        RejectedCall{"FragmentConstantsPastTheLastRegister",
                     [](RecordingGpu& g) {
                         // Two registers' worth from 27: the first still fits, but the second
                         // would be register 28, past the last one. The check must look at the end
                         // of the range, not just its start.
                         const double eight[8] = {};
                         g.setProgramConstantsFromVector(ProgramType::Fragment, 27, eight);
                     }},
        RejectedCall{"ConstantsNotInFours",
                     [](RecordingGpu& g) {
                         const double three[] = {1, 2, 3};
                         g.setProgramConstantsFromVector(ProgramType::Vertex, 0, three);
                     }},
        RejectedCall{"TooManyTriangles", [](RecordingGpu& g) { g.drawTriangles(firstIndexBuffer(g), 3, 2); }},
        RejectedCall{"IndexAbove16Bits",
                     [](RecordingGpu& g) {
                         // One more than 65535, the largest value 16 bits can hold.
                         const uint32_t big[] = {65536};
                         firstIndexBuffer(g).uploadFromVector(big, 0, 1);
                     }},
        RejectedCall{"VerticesPastTheEnd",
                     [](RecordingGpu& g) {
                         // Six values are enough for two vertices of three floats, so the source
                         // is long enough; but vertices 1 and 2 are asked for and the buffer has
                         // only 0 and 1.
                         const double values[6] = {};
                         g.createVertexBuffer(2, 3).uploadFromVector(values, 1, 2);
                     }},
        RejectedCall{"OffsetPastTheVertex",
                     [](RecordingGpu& g) {
                         // Three floats from offset 1 need four in each vertex, and this buffer
                         // has three.
                         g.setVertexBufferAt(0, &g.createVertexBuffer(2, 3), 1, VertexFormat::Float3);
                     }},
        RejectedCall{
            "BitmapOfTheWrongLevelSize",
            [](RecordingGpu& g) {
                // Level 1 of a 4x4 texture is 2x2, so a bitmap that would fit level 0 is refused
                // here.
                g.createTexture(4, 4, TextureFormat::Bgra).uploadFromBitmap(platform::Bitmap(4, 4), 1);
            }},
        RejectedCall{
            "BitmapIntoCompressedTexture",
            [](RecordingGpu& g) {
                g.createTexture(4, 4, TextureFormat::Compressed).uploadFromBitmap(platform::Bitmap(4, 4));
            }},
        RejectedCall{"RenderToCompressedTexture",
                     [](RecordingGpu& g) {
                         g.setRenderToTexture(g.createTexture(4, 4, TextureFormat::CompressedAlpha));
                     }},
        RejectedCall{"ResourceOfAnotherContext",
                     [](RecordingGpu& g) {
                         // The texture is alive and of a usable format; it is refused only because
                         // another GPU object made it.
                         RecordingGpu other;
                         g.setTextureAt(0, &other.createTexture(4, 4, TextureFormat::Bgra));
                     }}),
    [](const testing::TestParamInfo<RejectedCall>& entry) { return entry.param.name; });
