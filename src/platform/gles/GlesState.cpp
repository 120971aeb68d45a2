#include "platform/gles/GlesState.h"

namespace platform {

void GlesState::reset() {
    *this = GlesState();
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (int32_t unit = UNITS - 1; unit >= 0; --unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    for (GLuint index = 0; index < ATTRIBUTES; ++index)
        glDisableVertexAttribArray(index);
}

// The one way a cached value changes: GL hears of it only when it differs, and the call counts.
template <class T, class Call>
void GlesState::change(T& cached, const T& wanted, Call call) {
    if (cached == wanted)
        return;
    call();
    cached = wanted;
    ++_calls;
}

void GlesState::useProgram(GLuint program) {
    change(_program, program, [&] { glUseProgram(program); });
}

void GlesState::bindArrayBuffer(GLuint buffer) {
    change(_arrayBuffer, buffer, [&] { glBindBuffer(GL_ARRAY_BUFFER, buffer); });
}

void GlesState::bindElementBuffer(GLuint buffer) {
    change(_elementBuffer, buffer, [&] { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer); });
}

void GlesState::bindTexture(int32_t unit, GLuint texture) {
    change(_activeUnit, unit, [&] { glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit)); });
    change(_textures[static_cast<std::size_t>(unit)], texture, [&] { glBindTexture(GL_TEXTURE_2D, texture); });
}

void GlesState::bindFramebuffer(GLuint framebuffer) {
    change(_framebuffer, framebuffer, [&] { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); });
}

void GlesState::viewport(GLint width, GLint height) {
    change(_viewport, {width, height}, [&] { glViewport(0, 0, width, height); });
}

void GlesState::clearValues(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha, GLfloat depth, GLint stencil) {
    change(_clearColor, {red, green, blue, alpha}, [&] { glClearColor(red, green, blue, alpha); });
    change(_clearDepth, depth, [&] { glClearDepthf(depth); });
    change(_clearStencil, stencil, [&] { glClearStencil(stencil); });
}

void GlesState::enable(GLenum capability, bool on, bool& cached) {
    change(cached, on, [&] { on ? glEnable(capability) : glDisable(capability); });
}

void GlesState::blendFunc(GLenum source, GLenum destination) {
    const bool on = !(source == GL_ONE && destination == GL_ZERO);
    enable(GL_BLEND, on, _blend);
    if (on)
        change(_blendFactors, {source, destination}, [&] { glBlendFunc(source, destination); });
}

void GlesState::depth(bool enabled, bool write, GLenum function) {
    enable(GL_DEPTH_TEST, enabled, _depthTest);
    change(_depthWrite, write, [&] { glDepthMask(write ? GL_TRUE : GL_FALSE); });
    if (enabled)
        change(_depthFunction, function, [&] { glDepthFunc(function); });
}

void GlesState::cull(bool enabled, GLenum face) {
    enable(GL_CULL_FACE, enabled, _cull);
    if (enabled)
        change(_cullFace, face, [&] { glCullFace(face); });
}

void GlesState::frontFace(GLenum mode) {
    change(_frontFace, mode, [&] { glFrontFace(mode); });
}

void GlesState::attribute(int32_t index, const Attribute& attribute) {
    Attribute& cached = _attributes[static_cast<std::size_t>(index)];
    const auto slot = static_cast<GLuint>(index);
    change(cached.enabled, attribute.enabled,
           [&] { attribute.enabled ? glEnableVertexAttribArray(slot) : glDisableVertexAttribArray(slot); });
    if (!attribute.enabled)
        return;
    if (attribute.buffer == cached.buffer && attribute.size == cached.size && attribute.stride == cached.stride &&
        attribute.offset == cached.offset)
        return;
    bindArrayBuffer(attribute.buffer);
    glVertexAttribPointer(slot, attribute.size, GL_FLOAT, GL_FALSE, attribute.stride,
                          reinterpret_cast<const void*>(attribute.offset));
    cached = attribute;
    ++_calls;
}

void GlesState::forgetBuffer(GLuint buffer) {
    if (_arrayBuffer == buffer)
        _arrayBuffer = 0;
    if (_elementBuffer == buffer)
        _elementBuffer = 0;
    for (Attribute& attribute : _attributes) {
        if (attribute.buffer == buffer)
            attribute.buffer = 0;
    }
}

void GlesState::forgetTexture(GLuint texture) {
    for (GLuint& bound : _textures) {
        if (bound == texture)
            bound = 0;
    }
}

void GlesState::forgetProgram(GLuint program) {
    if (_program == program)
        _program = 0;
}

void GlesState::forgetFramebuffer(GLuint framebuffer) {
    if (_framebuffer == framebuffer)
        _framebuffer = 0;
}

}  // namespace platform
