// Any bytes as a vertex and a fragment program (the first byte tells where the vertex program
// ends, in instructions). Rejected with a ShaderBytecodeError, or: the interpreter runs both
// programs, and the GLSL translation of the pair is accepted by glslangValidator.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_set>

#include "FuzzCheck.h"
#include "orvik/shader/ShaderVM.h"
#include "platform/gles/GlslTranslator.h"
#include "platform/gpu/ShaderBytecode.h"
#include "shader/GlslValidator.h"

using platform::ShaderBytecode;

namespace {

void checkTranslation(const ShaderVM& vm) {
    const platform::GlslTranslator translator(vm.vertexProgram(), vm.fragmentProgram());
    // Each distinct translation goes to the validator once.
    static std::unordered_set<std::size_t> validated;
    const std::string texts =
        translator.vertexShader(false) + translator.vertexShader(true) + translator.fragmentShader();
    if (!validated.insert(std::hash<std::string>{}(texts)).second) {
        return;
    }
    const std::string errors = glslangErrors({{translator.vertexShader(false), ShaderStage::Vertex},
                                              {translator.vertexShader(true), ShaderStage::Vertex},
                                              {translator.fragmentShader(), ShaderStage::Fragment}});
    fuzzCheck(errors.empty(), "the validator refuses the translation:\n" + errors);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::size_t split =
        std::min(size - 1, ShaderBytecode::HEADER_SIZE + data[0] * ShaderBytecode::INSTRUCTION_SIZE);
    const std::span<const uint8_t> vertex(data + 1, split);
    const std::span<const uint8_t> fragment(data + 1 + split, size - 1 - split);
    try {
        const ShaderVM vm(vertex, fragment);
        ShaderVM::Registers inputs{};
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            inputs[i] = ShaderVector{0.25 * static_cast<double>(i), -0.5, 1.0, 2.0};
        }
        const ShaderVM::VertexOutput vertexOutput = vm.runVertex(inputs);
        vm.runFragment(vertexOutput.varyings);
        checkTranslation(vm);
    } catch (const platform::ShaderBytecodeError&) {}
    return 0;
}
