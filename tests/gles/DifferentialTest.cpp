// Differential test: random valid programs run on the reference interpreter and, translated to
// GLSL, on real GL (llvmpipe); the pixels must agree. LUMADEX_DIFFERENTIAL_PROGRAMS sets the
// number of programs (a larger run by hand), LUMADEX_DIFFERENTIAL_SEED the seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "gles/DifferentialGenerator.h"
#include "gles/GlesTestContext.h"
#include "platform/gles/GlslTranslator.h"
#include "shader/GlslValidator.h"

namespace {

using namespace platform;

constexpr int32_t CELL = 4;              // pixels a side
constexpr int32_t CELLS_A_ROW = 4;       // cells of one program side by side
constexpr int32_t PROGRAMS_A_BATCH = 16; // 4 x 4 programs of 16 cells fill 64 x 64 pixels
// Floats per vertex: 4 + 4 + 3 + 2. The attribute offsets in draw (0, 4, 8, 11) and the order in
// which it appends the values must change together with this.
constexpr int32_t FLOATS = 13;           // va0 float4, va1 float4, va2 float3, va3 float2

// Text that is not a number becomes 0, not the fallback. A program count of 0 runs no batch, and
// the coverage checks at the end of the test then fail.
uint32_t environmentNumber(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    return text == nullptr ? fallback : static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

// A texture in both forms: a GPU texture and the interpreter's copy of the same bytes.
struct SharedTexture {
    GpuTexture* gpu = nullptr;
    // Owned here. The generator is handed only the raw pointer, so the fixture's textures have to
    // outlive it.
    std::unique_ptr<ShaderVMTexture> vm;
};

SharedTexture makeTexture(Gpu& gpu, int32_t size, bool mips, std::mt19937& random) {
    SharedTexture texture;
    texture.gpu = &gpu.createTexture(size, size, TextureFormat::Bgra);
    ShaderVMTexture::MipChain levels;
    // With mips, size 8 gives levels of 8, 4, 2 and 1 pixels a side, and halving 1 to 0 ends the
    // loop. Without mips only level 0 is made.
    for (int32_t level = 0, side = size; side >= 1 && (mips || level == 0); ++level, side /= 2) {
        Bitmap bitmap(side, side, true, 0);
        ShaderVMTexture::Level vmLevel{side, side, {}};
        for (uint32_t& pixel : bitmap.pixels()) {
            const auto channel = [&](uint32_t limit) {
                return static_cast<uint32_t>(random() % (limit + 1));
            };
            // Alpha is drawn first because it limits the colours: no channel exceeds alpha, so
            // each pixel is a valid premultiplied colour. Both copies are taken from the finished
            // pixel, so they agree whatever order the three colour draws are evaluated in.
            const uint32_t alpha = channel(255);
            pixel = alpha << 24 | channel(alpha) << 16 | channel(alpha) << 8 | channel(alpha);
            // Lowest byte first: 0x80402010 is stored as 10, 20, 40, 80 (hex), the layout that
            // PixelOrder::BGRA names below.
            for (int32_t shift = 0; shift < 32; shift += 8)
                vmLevel.pixels.push_back(static_cast<uint8_t>(pixel >> shift)); // B, G, R, A
        }
        texture.gpu->uploadFromBitmap(bitmap, static_cast<uint32_t>(level));
        levels.push_back(std::move(vmLevel));
    }
    texture.vm = std::make_unique<ShaderVMTexture>(ShaderVMTexture::PixelOrder::BGRA, std::move(levels));
    return texture;
}

// SetUp makes the textures, draw renders one case into its own 16 x 16 pixel block, and compare
// checks that block in the pixels read back. draw and compare both take positions from cellOrigin,
// so they must be given the same slot for a case.
class Differential : public ::testing::Test {
protected:
    void SetUp() override {
        gpu = GlesTestContext::instance().makeGpu();
        // A fixed seed of its own keeps the textures independent of the program seed. Both
        // textures draw from the one sequence, so changing the first changes the second as well.
        std::mt19937 random(7);
        textures[0] = makeTexture(*gpu, 8, true, random);
        textures[1] = makeTexture(*gpu, 4, false, random);
        gpu->setDepthTest(false, CompareMode::Always);
        // One and Zero write the shader's output unblended, so the pixel read back depends on
        // neither its alpha nor the earlier contents.
        gpu->setBlendFactors(BlendFactor::One, BlendFactor::Zero);
    }

    // Draws the case's cells in block `slot` of the back buffer.
    void draw(const DifferentialCase& c, int32_t slot) {
        GpuProgram& program = gpu->createProgram();
        program.upload(c.vertex, c.fragment);
        std::vector<double> vertices;
        std::vector<uint32_t> indices;
        for (int32_t cell = 0; cell < DifferentialCase::CELLS; ++cell) {
            const auto [left, top] = cellOrigin(slot, cell);
            for (int32_t corner = 0; corner < 4; ++corner) {
                // Bit 0 of the corner number selects the right edge and bit 1 the bottom one: 0 is
                // top left, 1 top right, 2 bottom left, 3 bottom right.
                const double x = left + CELL * (corner & 1), y = top + CELL * (corner >> 1);
                const ShaderVM::Registers& a = c.attributes[static_cast<size_t>(cell)];
                const double size = GlesTestContext::SIZE;
                // Maps pixels to clip space, flipping y because clip space points up. On a 64
                // pixel target, the pixel corner (16, 16) becomes (-0.5, 0.5).
                vertices.insert(vertices.end(), {x / size * 2 - 1, 1 - y / size * 2, 0.5, 1});
                // All four corners carry the same attributes, so whatever a program computes from
                // these alone is constant across the cell.
                vertices.insert(vertices.end(), a[1].begin(), a[1].end());
                // Only the first three lanes are sent, and two of a[3] below. GL fills missing
                // lanes with 0, 0, 1, so the registers the interpreter uses must hold w = 1 here,
                // and z = 0, w = 1 in a[3].
                vertices.insert(vertices.end(), a[2].begin(), a[2].begin() + 3);
                vertices.insert(vertices.end(), a[3].begin(), a[3].begin() + 2);
            }
            const uint32_t base = static_cast<uint32_t>(cell) * 4;
            // Two triangles with the same winding, sharing the diagonal from top right to bottom
            // left. The pixel that compare reads has its centre at (2.5, 2.5) in the cell, off
            // that diagonal and inside the second triangle.
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
        }
        GpuVertexBuffer& vb = gpu->createVertexBuffer(DifferentialCase::CELLS * 4, FLOATS);
        vb.uploadFromVector(vertices, 0, DifferentialCase::CELLS * 4);
        GpuIndexBuffer& ib = gpu->createIndexBuffer(static_cast<int32_t>(indices.size()));
        ib.uploadFromVector(indices, 0, static_cast<int32_t>(indices.size()));
        gpu->setProgram(&program);
        gpu->setProgramConstantsFromVector(ProgramType::Vertex, 0, c.vertexConstants);
        gpu->setProgramConstantsFromVector(ProgramType::Fragment, 0, c.fragmentConstants);
        gpu->setTextureAt(0, textures[0].gpu);
        gpu->setTextureAt(1, textures[1].gpu);
        gpu->setVertexBufferAt(0, &vb, 0, VertexFormat::Float4);
        gpu->setVertexBufferAt(1, &vb, 4, VertexFormat::Float4);
        gpu->setVertexBufferAt(2, &vb, 8, VertexFormat::Float3);
        gpu->setVertexBufferAt(3, &vb, 11, VertexFormat::Float2);
        gpu->drawTriangles(ib);
        // Each case has its own program and buffers, released once drawn so that long runs do not
        // pile them up. The textures stay for the following cases.
        for (GpuResource* resource : std::initializer_list<GpuResource*>{&program, &vb, &ib})
            resource->dispose();
    }

    // Top left pixel of a cell, with slots and cells both counted row by row, four to a row. Slot
    // 5, cell 6: x = 1 * 16 + 2 * 4 = 24, y = 1 * 16 + 1 * 4 = 20.
    static std::pair<int32_t, int32_t> cellOrigin(int32_t slot, int32_t cell) {
        const int32_t block = CELL * CELLS_A_ROW;
        return {slot % 4 * block + cell % CELLS_A_ROW * CELL, slot / 4 * block + cell / CELLS_A_ROW * CELL};
    }

    // Failures of one case, compared at the centre of every cell.
    std::string compare(const DifferentialCase& c, int32_t slot, const Bitmap& pixels) {
        std::ostringstream failures;
        for (int32_t cell = 0; cell < DifferentialCase::CELLS; ++cell) {
            const auto [left, top] = cellOrigin(slot, cell);
            const uint32_t pixel = pixels.pixel(left + CELL / 2, top + CELL / 2);
            const ShaderVM::FragmentOutput& expected = c.expected[static_cast<size_t>(cell)];
            // Reorders the packed ARGB pixel into red, green, blue, alpha, the lane order of the
            // expected colour.
            const int32_t actual[4] = {static_cast<int32_t>(pixel >> 16 & 255),
                                       static_cast<int32_t>(pixel >> 8 & 255),
                                       static_cast<int32_t>(pixel & 255), static_cast<int32_t>(pixel >> 24)};
            for (size_t lane = 0; lane < 4; ++lane) {
                // A killed cell leaves the cleared background, which is 0 in all lanes. Other
                // values are clamped as an 8-bit target does on writing.
                const double value = expected.killed ? 0.0 : std::clamp(expected.color[lane], 0.0, 1.0) * 255;
                // The expected value is not rounded: 0.5 becomes 127.5, so 125 to 130 pass.
                if (std::abs(actual[lane] - value) > 2.5)
                    failures << " cell " << cell << " lane " << lane << ": " << actual[lane] << " vs "
                             << value << (expected.killed ? " (killed)" : "") << "\n";
            }
        }
        return failures.str();
    }

    std::unique_ptr<GlesGpu> gpu;
    std::array<SharedTexture, 2> textures;
};

std::string listing(const DifferentialCase& c) {
    const GlslTranslator glsl(ShaderBytecode(c.vertex, ShaderStage::Vertex),
                              ShaderBytecode(c.fragment, ShaderStage::Fragment));
    return glsl.vertexShader(false) + glsl.fragmentShader();
}

TEST_F(Differential, GeneratedProgramsAgreeWithTheInterpreter) {
    const uint32_t programs = environmentNumber("LUMADEX_DIFFERENTIAL_PROGRAMS", 320);
    // The interpreter's copies are passed in the order in which draw binds the GPU textures, so
    // samplers 0 and 1 read the same texels on both sides. The third has no texture on either
    // side.
    DifferentialGenerator generator(environmentNumber("LUMADEX_DIFFERENTIAL_SEED", 20261222),
                                    {textures[0].vm.get(), textures[1].vm.get(), nullptr});
    int32_t failed = 0;
    for (uint32_t done = 0; done < programs; done += PROGRAMS_A_BATCH) {
        // Needed before each batch: a killed cell must show 0, not what the previous batch drew
        // there.
        gpu->clear(0, 0, 0, 0);
        std::vector<DifferentialCase> batch;
        std::vector<GlslShader> shaders;
        // The second condition cuts the last batch short: 20 programs run as 16 and then 4.
        for (int32_t slot = 0; slot < PROGRAMS_A_BATCH && done + static_cast<uint32_t>(slot) < programs;
             ++slot) {
            batch.push_back(generator.next());
            draw(batch.back(), slot);
            const ShaderBytecode vertex(batch.back().vertex, ShaderStage::Vertex),
                fragment(batch.back().fragment, ShaderStage::Fragment);
            const GlslTranslator glsl(vertex, fragment);
            shaders.push_back({glsl.vertexShader(false), ShaderStage::Vertex});
            shaders.push_back({glsl.fragmentShader(), ShaderStage::Fragment});
        }
        // An EXPECT, so the pixels are still compared when the validator reports errors.
        EXPECT_EQ(glslangErrors(shaders), "");
        // One read serves the whole batch, so it has to follow the last draw.
        const Bitmap pixels = gpu->readPixels();
        for (size_t slot = 0; slot < batch.size(); ++slot) {
            const std::string failures = compare(batch[slot], static_cast<int32_t>(slot), pixels);
            if (failures.empty()) continue;
            // Only the first three failing programs of the run print their GLSL; later ones list
            // just the differing lanes.
            ADD_FAILURE() << "program " << done + slot << ":\n"
                          << failures << (failed++ < 3 ? listing(batch[slot]) : "");
        }
    }

    const DifferentialCoverage& coverage = generator.coverage();
    for (uint32_t code = 0; code < 64; ++code) {
        // Codes without an opcode return null and are skipped, so an opcode added below 64 is
        // required to be covered without editing this test.
        const OpcodeInfo* info = ShaderBytecode::findOpcode(code);
        if (info == nullptr) continue;
        EXPECT_GT(coverage.opcodes.count({ShaderStage::Fragment, info->opcode}), 0u) << info->name;
        // Kil and Tex are required of fragment programs only.
        if (info->opcode != Opcode::Kil && info->opcode != Opcode::Tex) {
            EXPECT_GT(coverage.opcodes.count({ShaderStage::Vertex, info->opcode}), 0u) << info->name;
        }
    }
    // Starts at 1 because mask 0 would write no lane.
    for (size_t mask = 1; mask < 16; ++mask) EXPECT_GT(coverage.masks[mask], 0) << "mask " << mask;
    for (const auto type : {RegisterType::Attribute, RegisterType::Constant, RegisterType::Temporary}) {
        for (int32_t component = 0; component < (type == RegisterType::Attribute ? 2 : 4); ++component)
            EXPECT_GT(coverage.indirect.count({type, component}), 0u)
                << "index type " << static_cast<int>(type) << " component " << component;
    }
    int32_t swizzles = 0;
    for (const int32_t count : coverage.swizzles) swizzles += count > 0;
    // Counts distinct swizzles among the 256 possible. From 300 programs on, at least 201 must
    // have occurred; a shorter run needs only one.
    EXPECT_GT(swizzles, programs >= 300 ? 200 : 0);
}

} // namespace
