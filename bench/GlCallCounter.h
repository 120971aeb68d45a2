#pragma once

// A counting layer of our own over the GL entry points that the GL backend calls: a program
// linked with gl_call_counter_link() (bench/CMakeLists.txt) has every such call go through this
// layer, which counts it and keeps a copy of the GL state the calls set, so that it can tell a
// redundant state call (one that sets what GL already has: program, bindings, blend, depth,
// culling, texture parameters, uniform values, vertex attributes) from a needed one. It knows
// the state only from the calls it saw; SDL's own GL calls pass it by.

#include <array>
#include <cstdint>
#include <string>

class GlCallCounter {
public:
    enum class Function {
        ActiveTexture,
        AttachShader,
        BindAttribLocation,
        BindBuffer,
        BindFramebuffer,
        BindRenderbuffer,
        BindTexture,
        BlendFunc,
        BufferData,
        BufferSubData,
        CheckFramebufferStatus,
        Clear,
        ClearColor,
        ClearDepthf,
        ClearStencil,
        CompileShader,
        CompressedTexImage2D,
        CreateProgram,
        CreateShader,
        CullFace,
        DeleteBuffers,
        DeleteFramebuffers,
        DeleteProgram,
        DeleteRenderbuffers,
        DeleteShader,
        DeleteTextures,
        DepthFunc,
        DepthMask,
        Disable,
        DisableVertexAttribArray,
        DrawArrays,
        DrawElements,
        Enable,
        EnableVertexAttribArray,
        FramebufferRenderbuffer,
        FramebufferTexture2D,
        FrontFace,
        GenBuffers,
        GenFramebuffers,
        GenRenderbuffers,
        GenTextures,
        GetIntegerv,
        GetProgramInfoLog,
        GetProgramiv,
        GetShaderInfoLog,
        GetShaderiv,
        GetString,
        GetUniformLocation,
        LinkProgram,
        ReadPixels,
        RenderbufferStorage,
        ShaderSource,
        TexImage2D,
        TexParameteri,
        Uniform1i,
        Uniform4fv,
        UseProgram,
        VertexAttribPointer,
        Viewport,
        Count,
    };
    static constexpr std::size_t FUNCTIONS = static_cast<std::size_t>(Function::Count);

    struct Counts {
        std::array<int64_t, FUNCTIONS> calls{};
        std::array<int64_t, FUNCTIONS> redundant{};

        int64_t total() const;
        int64_t draws() const;
        int64_t totalRedundant() const;
        // "glUniform4fv 12, glBindTexture 2": the functions with redundant calls, most first.
        std::string redundantByFunction() const;
    };

    // The calls since the last reset.
    static const Counts& counts();
    static void reset();
    static const char* nameOf(Function function);
};
