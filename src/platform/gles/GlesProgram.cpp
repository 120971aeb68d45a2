/*
 * Turns two bytecode stages into linked GL programs. upload() decodes, translates, checks the
 * limits and links the variant for the back buffer, keeping the sources of the flipped one.
 * linked() then hands out the variant that suits the target and links the flipped one when it is
 * first asked for. release() empties both, and uploaded() is false until the next upload().
 */
#include "platform/gles/GlesProgram.h"

#include "platform/PlatformError.h"
#include "platform/gles/GlesGpu.h"
#include "platform/gles/GlesProgramLimits.h"
#include "platform/gles/GlslTranslator.h"

namespace platform {
namespace {

std::string infoLog(GLuint object, bool program) {
    // GL's length counts the closing null and is 0 when there is no log; the string has at least
    // one character even then.
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes with the shader, so it is read before the deletion.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw GpuError("GL shader does not compile: " + log + "\n" + source);
    }
    return shader;
}

} // namespace

GlesProgram::GlesProgram(GlesGpu& gpu) : GpuProgram(gpu), _gpu(gpu) {}

void GlesProgram::upload(std::span<const uint8_t> vertexProgram, std::span<const uint8_t> fragmentProgram) {
    const ShaderBytecode vertex(vertexProgram, ShaderStage::Vertex);
    ShaderBytecode fragment(fragmentProgram, ShaderStage::Fragment);
    // On a disposed GPU the stages are still decoded, but nothing below runs and no GL call is
    // made.
    if (_gpu.disposed()) return;
    const GlslTranslator glsl(vertex, fragment);
    const std::string exceeded = _gpu.programLimits().exceededBy(GlesProgramLimits::neededBy(glsl, fragment));
    if (!exceeded.empty()) throw GpuError("GL program needs more than this GPU offers: " + exceeded);
    // Linked into a local first: if a check or the link throws, the members still hold the former
    // program, which stays usable.
    const Linked normal =
        link(glsl.vertexShader(false), glsl.fragmentShader(), glsl.attributeMask(), fragment);
    // Drops the former flipped variant as well, so linked(true) cannot return one that belongs to
    // the old bytecode.
    release();
    _normal = normal;
    _flippedVertexShader = glsl.vertexShader(true);
    _fragmentShader = glsl.fragmentShader();
    _fragment = std::move(fragment);
    _attributes = glsl.attributeMask();
    _vertexConstants = glsl.vertexConstantCount();
    _fragmentConstants = glsl.fragmentConstantCount();
}

// Uniforms belong to a single GL program, so the variants keep separate records of the constants
// sent, and the caller gets a reference to update them. Before an upload the result has id 0.
GlesProgram::Linked& GlesProgram::linked(bool renderToTexture) {
    if (!renderToTexture) return _normal;
    if (_flipped.id == 0 && _fragment) {
        // The same stages as the normal link, which succeeded; only the sign of y differs.
        _flipped = link(_flippedVertexShader, _fragmentShader, _attributes, *_fragment);
        // The sources are not needed again: another flipped link can only follow another upload(),
        // which sets them anew.
        _flippedVertexShader.clear();
        _fragmentShader.clear();
    }
    return _flipped;
}

GlesProgram::Linked GlesProgram::link(const std::string& vertexShader, const std::string& fragmentShader,
                                      uint32_t attributes, const ShaderBytecode& fragment) {
    const GLuint vertexId = compile(GL_VERTEX_SHADER, vertexShader);
    GLuint fragmentId = 0;
    // compile() frees only the shader it made itself, so when the fragment stage fails the vertex
    // shader has to be freed here.
    try {
        fragmentId = compile(GL_FRAGMENT_SHADER, fragmentShader);
    } catch (...) {
        glDeleteShader(vertexId);
        throw;
    }
    Linked linked;
    linked.id = glCreateProgram();
    glAttachShader(linked.id, vertexId);
    glAttachShader(linked.id, fragmentId);
    for (GLuint n = 0; n < 8; ++n) {
        // Ties register n to slot n, which must happen before the link. A mask of 5 (binary 101)
        // binds va0 and va2.
        if (attributes & (1u << n)) glBindAttribLocation(linked.id, n, ("va" + std::to_string(n)).c_str());
    }
    glLinkProgram(linked.id);
    glDeleteShader(vertexId);
    glDeleteShader(fragmentId);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(linked.id, true);
        glDeleteProgram(linked.id);
        throw GpuError("GL program does not link: " + log);
    }
    // GL answers -1 for an array that the linked program does not use.
    linked.vertexConstants = glGetUniformLocation(linked.id, "vc[0]");
    linked.fragmentConstants = glGetUniformLocation(linked.id, "fc[0]");
    // glUniform1i sets the program in use, so this one is made current first, through the state
    // cache so that the cache stays right. Sampler n then reads texture unit n for the program's
    // whole life.
    _gpu.state().useProgram(linked.id);
    for (int32_t n = 0; n < ShaderBytecode::SAMPLER_COUNT; ++n) {
        if (fragment.samplers()[static_cast<size_t>(n)].used)
            glUniform1i(glGetUniformLocation(linked.id, ("fs" + std::to_string(n)).c_str()), n);
    }
    return linked;
}

void GlesProgram::release() {
    for (Linked* linked : {&_normal, &_flipped}) {
        if (linked->id == 0) continue;
        // Comes before the deletion, since it takes the program out of use if it is the current
        // one.
        _gpu.state().forgetProgram(linked->id);
        glDeleteProgram(linked->id);
        *linked = {};
    }
    _flippedVertexShader.clear();
    _fragmentShader.clear();
    // Without this uploaded() would stay true, and linked(true) would try to link the emptied
    // sources.
    _fragment.reset();
}

} // namespace platform
