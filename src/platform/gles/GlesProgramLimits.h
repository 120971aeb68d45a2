#pragma once
// What a GL context lets one program use, and what a translated program needs of it. WebGL 1 and
// phone GPUs often offer no more than OpenGL ES 2.0's minimum (ES2_MINIMUM), far less than a
// desktop driver such as llvmpipe, so a program is checked against the context's own figures
// before it is compiled: one that does not fit is refused with a clear error instead of failing
// to link, or worse, on some device only.

#include <cstdint>
#include <string>

#include "platform/gpu/ShaderBytecode.h"

namespace platform {

class GlslTranslator;

struct GlesProgramLimits {
    int32_t vertexUniformVectors = 0;
    int32_t fragmentUniformVectors = 0;
    int32_t varyingVectors = 0;
    int32_t textureUnits = 0; // the fragment shader's
    int32_t vertexAttributes = 0;

    // What every OpenGL ES 2.0 (and WebGL 1) context offers at least.
    static const GlesProgramLimits ES2_MINIMUM;

    // The current GL context's figures.
    static GlesProgramLimits ofCurrentContext();
    // What the program uses: its constant arrays, varyings, highest sampler and attribute + 1.
    static GlesProgramLimits neededBy(const GlslTranslator& glsl, const ShaderBytecode& fragment);

    // The figures of `needed` beyond these, as "20 fragment uniform vectors (16 offered), ...";
    // empty when the program fits.
    std::string exceededBy(const GlesProgramLimits& needed) const;
    // The smaller of each figure.
    GlesProgramLimits within(const GlesProgramLimits& other) const;
};

} // namespace platform
