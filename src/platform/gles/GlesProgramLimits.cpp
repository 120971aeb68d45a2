/*
 * Holds a program's needs and a context's offer in the same struct, so that they can be compared
 * figure by figure. neededBy() reads the needs from the translation, and exceededBy(), called on
 * the offer, puts the figures that fall short into words. within() combines two offers into one
 * that satisfies both.
 */
#include "platform/gles/GlesProgramLimits.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>

#include "platform/gles/GlslTranslator.h"

namespace platform {
namespace {

GLint glInteger(GLenum name) {
    // A query that fails leaves this at 0, which then counts as nothing offered.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// One past the highest bit set: the register count that a mask of used registers takes.
int32_t extent(uint32_t mask) { return 32 - std::countl_zero(mask); }

void noteExceeded(std::string& text, int32_t needed, int32_t offered, const char* what) {
    // A need equal to the offer fits: 16 of 16 adds nothing to the text.
    if (needed > offered) {
        text += (text.empty() ? "" : ", ") + std::to_string(needed) + " " + what + " (" +
                std::to_string(offered) + " offered)";
    }
}

} // namespace

// The figures go in by position, here and in the lists below, so they must follow the order of the
// struct's fields.
const GlesProgramLimits GlesProgramLimits::ES2_MINIMUM{128, 16, 8, 8, 8};

GlesProgramLimits GlesProgramLimits::ofCurrentContext() {
    return {glInteger(GL_MAX_VERTEX_UNIFORM_VECTORS), glInteger(GL_MAX_FRAGMENT_UNIFORM_VECTORS),
            glInteger(GL_MAX_VARYING_VECTORS), glInteger(GL_MAX_TEXTURE_IMAGE_UNITS),
            glInteger(GL_MAX_VERTEX_ATTRIBS)};
}

GlesProgramLimits GlesProgramLimits::neededBy(const GlslTranslator& glsl, const ShaderBytecode& fragment) {
    uint32_t samplers = 0;
    for (int32_t n = 0; n < ShaderBytecode::SAMPLER_COUNT; ++n) {
        if (fragment.samplers()[static_cast<size_t>(n)].used) {
            samplers |= 1u << n;
        }
    }
    // Samplers and attributes sit at fixed numbers, so what matters is the highest one: samplers 0
    // and 3 give the mask 1001 and need 4 units. Varyings have no fixed place and are simply
    // counted, so the same mask would need 2. An empty mask gives 0 either way.
    return {glsl.vertexConstantCount(), glsl.fragmentConstantCount(), std::popcount(glsl.varyingMask()),
            extent(samplers), extent(glsl.attributeMask())};
}

std::string GlesProgramLimits::exceededBy(const GlesProgramLimits& needed) const {
    std::string text;
    noteExceeded(text, needed.vertexUniformVectors, vertexUniformVectors, "vertex uniform vectors");
    noteExceeded(text, needed.fragmentUniformVectors, fragmentUniformVectors, "fragment uniform vectors");
    noteExceeded(text, needed.varyingVectors, varyingVectors, "varying vectors");
    noteExceeded(text, needed.textureUnits, textureUnits, "texture units");
    noteExceeded(text, needed.vertexAttributes, vertexAttributes, "vertex attributes");
    return text;
}

GlesProgramLimits GlesProgramLimits::within(const GlesProgramLimits& other) const {
    return {std::min(vertexUniformVectors, other.vertexUniformVectors),
            std::min(fragmentUniformVectors, other.fragmentUniformVectors),
            std::min(varyingVectors, other.varyingVectors), std::min(textureUnits, other.textureUnits),
            std::min(vertexAttributes, other.vertexAttributes)};
}

} // namespace platform
