#pragma once
// Runs the Khronos reference validator (glslangValidator) on a GLSL ES shader text.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/ShaderBytecode.h"

using platform::ShaderStage;

// Empty when the shader is valid, else the validator's report.
inline std::string glslangErrors(const std::string& source, ShaderStage stage) {
    static int32_t counter = 0;
    const char* extension = stage == ShaderStage::Vertex ? ".vert" : ".frag";
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
        ("lumadex-glsl-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + extension);
    std::ofstream(file) << source;
    const std::string command = "glslangValidator " + file.string() + " 2>&1";
    std::string report;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "cannot run glslangValidator";
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        report += buffer;
    const int status = pclose(pipe);
    std::filesystem::remove(file);
    return status == 0 ? std::string() : report + "\n" + source;
}
