// The shader writer: assembling a stage (the 19-instruction hand-made bilinear filter), and the
// per-draw bind of a compiled program over the recording GPU: CPU time and heap allocations per
// bind. The shader path of the game's programs (the basic shader as the interface and the play
// field make it): translation of the bytecode to GLSL ES, the upload on GL (llvmpipe, on SDL's
// offscreen driver: two compiles and links, for the back buffer and for render targets), and
// the reference interpreter's pixels per second for the fragment program.

#include "orvik/BasicShader.h"
#include "orvik/CTX.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderParameters.h"
#include "orvik/shader/ShaderRegisterReference.h"
#include "orvik/shader/ShaderVM.h"
#include "orvik/shader/ShaderVMTexture.h"
#include "platform/gles/GlesGpu.h"
#include "platform/gles/GlslTranslator.h"
#include "platform/gpu/ShaderBytecode.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/sdl/SdlGlWindow.h"

#include "AllocationCounter.h"
#include "engine/TestHost.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AssembleBilinearSample(benchmark::State& state) {
    const ShaderRegisterReference uv = ShaderRegisterReference::varying(0);
    for (auto _ : state) {
        auto param = ShaderParameters::create();
        ShaderAssembler code(true, param.get());
        code.bilinearSample(0, 256, 256, 0, 1, 2, 3, 4, 5, uv, false).mov().out().tmp(0);
        benchmark::DoNotOptimize(code.flush().data());
    }
}

BENCHMARK(BM_AssembleBilinearSample);

// About the size of the game's programs: a matrix and a colour in the vertex stage, a tint in
// the fragment stage.
class TintProgram : public CTXShaderProgram {
public:
    ShaderRegisterReference tint{ShaderAssembler::REG_CONSTANT};
    ShaderRegisterReference colour{ShaderAssembler::REG_CONSTANT};
    ShaderRegisterReference matrix{ShaderAssembler::REG_CONSTANT};

protected:
    void compileFragmentProgram() override {
        tint = float4(1, 1, 1, 1);
        mul().out().ref(ShaderRegisterReference::varying(0)).ref(tint);
    }
    void compileVertexProgram() override {
        matrix = float16();
        colour = float4(1, 1, 1, 1);
        m44().out().ref(ShaderRegisterReference::attribute(0)).ref(matrix);
        mov().ref(ShaderRegisterReference::varying(0)).ref(colour);
    }
};

class BindBench {
public:
    BindBench() {
        CTX::resetForTests();
        CTX::init(_host.platform());
        _host.provideGpu();
        _program.bind(); // the constants exist from the first compile on
    }
    ~BindBench() { CTX::resetForTests(); }

    // One draw's worth of shader work: new constant values, then the bind.
    void draw() {
        _x += 1;
        _transform.setTranslation(_x, 0, 0);
        _program.matrix.setMatrix(_transform);
        _program.tint.setValue4(_x, 1, 1, 1);
        _program.bind();
    }

private:
    TestHost _host{TestHost::optionsOfSize(540, 960), platform::RecordingGpu::withoutCallText};
    TintProgram _program;
    M44 _transform;
    double _x = 0;
};

void BM_BindCompiledProgram(benchmark::State& state) {
    BindBench bench;
    for (int i = 0; i < 100; ++i) bench.draw(); // warm up
    const int64_t before = AllocationCounter::count();
    for (auto _ : state) bench.draw();
    state.counters["allocs/bind"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_BindCompiledProgram);

// The bytecode of one of the game's programs, as the engine writes it.
struct ProgramCode {
    std::vector<uint8_t> vertex;
    std::vector<uint8_t> fragment;
};

// The interface's shader (textured, tinted, repeating, linear) and the play field's (premultiplied,
// mipmapped), both on a textured quad's layout.
ProgramCode gameProgram(bool playfield) {
    CTX::resetForTests();
    TestHost host(TestHost::optionsOfSize(540, 960));
    CTX::init(host.platform());
    platform::RecordingGpu& gpu = host.provideGpu();
    ProgramCode code;
    {
        const std::unique_ptr<CTXMesh> layout = CTXMesh::quad(false, false, true);
        const auto shader = playfield ? std::make_unique<BasicShader>(*layout, true, false, true, true)
                                      : std::make_unique<BasicShader>(*layout, true, true, false, false);
        shader->bind();
        const auto& program = static_cast<const platform::RecordingGpu::Program&>(*gpu.program());
        code = {program.vertexProgram(), program.fragmentProgram()};
    }
    CTX::resetForTests();
    return code;
}

const char* programName(bool playfield) { return playfield ? "playfield" : "interface"; }

void BM_TranslateToGlsl(benchmark::State& state, bool playfield) {
    const ProgramCode code = gameProgram(playfield);
    const platform::ShaderBytecode vertex(code.vertex, platform::ShaderStage::Vertex);
    const platform::ShaderBytecode fragment(code.fragment, platform::ShaderStage::Fragment);
    for (auto _ : state) {
        const platform::GlslTranslator translator(vertex, fragment);
        benchmark::DoNotOptimize(translator.fragmentShader().data());
    }
}

// Each iteration makes a fresh GL program from the bytecode: translation, and compiling and
// linking both of its variants. Mesa's shader cache is off (bench/run sets
// MESA_SHADER_CACHE_DISABLE), so that every link does the work.
void BM_UploadProgramOnGl(benchmark::State& state, bool playfield) {
    const ProgramCode code = gameProgram(playfield);
    platform::RecordingDebugOutput debugOutput;
    platform::SdlGlWindow window(64, 64, debugOutput);
    platform::GlesGpu gpu([] {}, nullptr);
    for (auto _ : state) {
        platform::GpuProgram& program = gpu.createProgram();
        program.upload(code.vertex, code.fragment);
        program.dispose();
    }
}

// Quads of four pixels over a 64 × 64 texture, as the rasteriser hands them over.
void BM_ShaderVMFragment(benchmark::State& state) {
    const ProgramCode code = gameProgram(false);
    ShaderVM vm(code.vertex, code.fragment);
    ShaderVMTexture::Level level{64, 64, std::vector<uint8_t>(64 * 64 * 4, 200)};
    const ShaderVMTexture texture(ShaderVMTexture::PixelOrder::BGRA, {level});
    vm.setTexture(0, &texture);
    const std::vector<double> constants(ShaderVM::Registers().size() * 4, 1.0);
    vm.setFragmentConstants(constants);
    std::array<ShaderVM::Registers, ShaderVM::QUAD> varyings{};
    constexpr double texel = 1.0 / 64;
    varyings[0][0] = {0.25, 0.5, 0, 1};
    varyings[1][0] = {0.25 + texel, 0.5, 0, 1};
    varyings[2][0] = {0.25, 0.5 + texel, 0, 1};
    varyings[3][0] = {0.25 + texel, 0.5 + texel, 0, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vm.runFragmentQuad(varyings));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ShaderVM::QUAD));
}

BENCHMARK(BM_ShaderVMFragment);

void registerShaderPath() {
    for (bool playfield : {false, true}) {
        const std::string name = programName(playfield);
        benchmark::RegisterBenchmark(("BM_TranslateToGlsl/" + name).c_str(), BM_TranslateToGlsl, playfield);
        benchmark::RegisterBenchmark(("BM_UploadProgramOnGl/" + name).c_str(), BM_UploadProgramOnGl,
                                     playfield)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerShaderPath();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
