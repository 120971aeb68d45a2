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

void GlesState::useProgram(GLuint program) {
    if (program == _program)
        return;
    glUseProgram(program);
    _program = program;
    ++_calls;
}

void GlesState::bindArrayBuffer(GLuint buffer) {
    if (buffer == _arrayBuffer)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    _arrayBuffer = buffer;
    ++_calls;
}

void GlesState::bindElementBuffer(GLuint buffer) {
    if (buffer == _elementBuffer)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    _elementBuffer = buffer;
    ++_calls;
}

void GlesState::bindTexture(int32_t unit, GLuint texture) {
    if (unit != _activeUnit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        _activeUnit = unit;
        ++_calls;
    }
    if (_textures[static_cast<std::size_t>(unit)] == texture)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    _textures[static_cast<std::size_t>(unit)] = texture;
    ++_calls;
}

void GlesState::bindFramebuffer(GLuint framebuffer) {
    if (framebuffer == _framebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _framebuffer = framebuffer;
    ++_calls;
}

void GlesState::viewport(GLint width, GLint height) {
    if (width == _viewportWidth && height == _viewportHeight)
        return;
    glViewport(0, 0, width, height);
    _viewportWidth = width;
    _viewportHeight = height;
    ++_calls;
}

void GlesState::clearValues(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha, GLfloat depth, GLint stencil) {
    const std::array<GLfloat, 4> colour{red, green, blue, alpha};
    if (colour != _clearColor) {
        glClearColor(red, green, blue, alpha);
        _clearColor = colour;
        ++_calls;
    }
    if (depth != _clearDepth) {
        glClearDepthf(depth);
        _clearDepth = depth;
        ++_calls;
    }
    if (stencil != _clearStencil) {
        glClearStencil(stencil);
        _clearStencil = stencil;
        ++_calls;
    }
}

void GlesState::enable(GLenum capability, bool on, bool& cached) {
    if (on == cached)
        return;
    on ? glEnable(capability) : glDisable(capability);
    cached = on;
    ++_calls;
}

void GlesState::blendFunc(GLenum source, GLenum destination) {
    const bool on = !(source == GL_ONE && destination == GL_ZERO);
    enable(GL_BLEND, on, _blend);
    if (!on || (source == _blendSource && destination == _blendDestination))
        return;
    glBlendFunc(source, destination);
    _blendSource = source;
    _blendDestination = destination;
    ++_calls;
}

void GlesState::depth(bool enabled, bool write, GLenum function) {
    enable(GL_DEPTH_TEST, enabled, _depthTest);
    if (write != _depthWrite) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        _depthWrite = write;
        ++_calls;
    }
    if (enabled && function != _depthFunction) {
        glDepthFunc(function);
        _depthFunction = function;
        ++_calls;
    }
}

void GlesState::cull(bool enabled, GLenum face) {
    enable(GL_CULL_FACE, enabled, _cull);
    if (!enabled || face == _cullFace)
        return;
    glCullFace(face);
    _cullFace = face;
    ++_calls;
}

void GlesState::frontFace(GLenum mode) {
    if (mode == _frontFace)
        return;
    glFrontFace(mode);
    _frontFace = mode;
    ++_calls;
}

void GlesState::attribute(int32_t index, const Attribute& attribute) {
    Attribute& cached = _attributes[static_cast<std::size_t>(index)];
    const auto slot = static_cast<GLuint>(index);
    if (attribute.enabled != cached.enabled) {
        attribute.enabled ? glEnableVertexAttribArray(slot) : glDisableVertexAttribArray(slot);
        cached.enabled = attribute.enabled;
        ++_calls;
    }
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
