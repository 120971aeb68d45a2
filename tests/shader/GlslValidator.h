#pragma once
// Runs the Khronos reference validator (glslangValidator) on a GLSL ES shader text.

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gpu/ShaderBytecode.h"

using platform::ShaderStage;

struct GlslShader {
    std::string source;
    ShaderStage stage;
};

// Empty when every shader is valid, else the validator's report and the shaders. One run of
// the validator checks them all.
inline std::string glslangErrors(const std::vector<GlslShader>& shaders) {
    static int32_t counter = 0;
    std::vector<std::filesystem::path> files;
    std::string command = "glslangValidator";
    for (const GlslShader& shader : shaders) {
        const char* extension = shader.stage == ShaderStage::Vertex ? ".vert" : ".frag";
        files.push_back(
            std::filesystem::temp_directory_path() /
            ("lumadex-glsl-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + extension));
        std::ofstream(files.back()) << shader.source;
        command += " " + files.back().string();
    }
    command += " 2>&1";
    std::string report;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "cannot run glslangValidator";
    char buffer[512];
    // A signal (a fuzzer's timer) may interrupt a read; stopping there closed the pipe on the
    // validator, which died of SIGPIPE and looked like a refusal.
    for (;;) {
        if (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            report += buffer;
        } else if (ferror(pipe) && errno == EINTR) {
            clearerr(pipe);
        } else {
            break;
        }
    }
    const int status = pclose(pipe);
    for (const auto& file : files) std::filesystem::remove(file);
    if (status == 0) return {};
    report += "(glslangValidator: exit status " + std::to_string(status) + ")";
    for (const GlslShader& shader : shaders) report += "\n" + shader.source;
    return report;
}

inline std::string glslangErrors(const std::string& source, ShaderStage stage) {
    return glslangErrors({{source, stage}});
}
