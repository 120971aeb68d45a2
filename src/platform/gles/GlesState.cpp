/*
 * Shadows the GL state: a setter compares the wanted value with the cached one and calls GL on a
 * difference. This works only as long as this state is changed through the same object, since a
 * direct GL call would leave the cache wrong. Deleting an object changes bindings too, which is
 * why the forget methods exist.
 */
#include "platform/gles/GlesState.h"

namespace platform {

void GlesState::restoreInitial() {
    // A fresh object supplies the initial values, so they are written down once, in the member
    // initialisers.
    const GlesState initial;
    useProgram(initial._program);
    bindArrayBuffer(initial._arrayBuffer);
    bindElementBuffer(initial._elementBuffer);
    for (int32_t unit = 0; unit < UNITS; ++unit) {
        // bindTexture() selects the unit even when the texture already matches, so units that need
        // no change are skipped to spare that call.
        if (_textures[static_cast<std::size_t>(unit)] != initial._textures[static_cast<std::size_t>(unit)])
            bindTexture(unit, initial._textures[static_cast<std::size_t>(unit)]);
    }
    // The loop may have ended on another unit.
    change(_activeUnit, initial._activeUnit, [] { glActiveTexture(GL_TEXTURE0); });
    bindFramebuffer(initial._framebuffer);
    const auto& [red, green, blue, alpha] = initial._clearColor;
    clearValues(red, green, blue, alpha, initial._clearDepth, initial._clearStencil);
    // blendFunc(), depth() and cull() leave the details alone while their capability is off, as it
    // is initially. The parts are therefore set one by one, or old factors and functions would
    // remain.
    enable(GL_BLEND, initial._blend, _blend);
    blendFactors(initial._blendFactors.first, initial._blendFactors.second);
    enable(GL_DEPTH_TEST, initial._depthTest, _depthTest);
    depthMask(initial._depthWrite);
    depthFunction(initial._depthFunction);
    enable(GL_CULL_FACE, initial._cull, _cull);
    cullFace(initial._cullFace);
    frontFace(initial._frontFace);
    // An empty Attribute is disabled, so this switches the arrays off and binds no buffer; the
    // array buffer set above stays.
    for (int32_t index = 0; index < ATTRIBUTES; ++index) attribute(index, {});
}

// The one way a cached value changes: GL hears of it only when it differs, and the call counts.
template <class T, class Call>
void GlesState::change(T& cached, const T& wanted, Call call) {
    if (cached == wanted) return;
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
    // A texture is bound to the active unit, so the unit is selected first. It is active
    // afterwards even if the texture was already bound there.
    change(_activeUnit, unit, [&] { glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit)); });
    change(_textures[static_cast<std::size_t>(unit)], texture,
           [&] { glBindTexture(GL_TEXTURE_2D, texture); });
}

void GlesState::bindFramebuffer(GLuint framebuffer) {
    change(_framebuffer, framebuffer, [&] { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); });
}

void GlesState::viewport(GLint width, GLint height) {
    // The cache starts at -1 by -1, which no valid viewport equals, so the first call reaches GL
    // unless knowViewport() has given the size.
    change(_viewport, {width, height}, [&] { glViewport(0, 0, width, height); });
}

void GlesState::clearValues(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha, GLfloat depth,
                            GLint stencil) {
    change(_clearColor, {red, green, blue, alpha}, [&] { glClearColor(red, green, blue, alpha); });
    change(_clearDepth, depth, [&] { glClearDepthf(depth); });
    change(_clearStencil, stencil, [&] { glClearStencil(stencil); });
}

void GlesState::enable(GLenum capability, bool on, bool& cached) {
    change(cached, on, [&] { on ? glEnable(capability) : glDisable(capability); });
}

void GlesState::blendFunc(GLenum source, GLenum destination) {
    // These factors give the source colour unchanged, which is what GL does without blending. The
    // old factors stay, so going back to the same blend costs one call.
    const bool on = !(source == GL_ONE && destination == GL_ZERO);
    enable(GL_BLEND, on, _blend);
    if (on) blendFactors(source, destination);
}

void GlesState::blendFactors(GLenum source, GLenum destination) {
    change(_blendFactors, {source, destination}, [&] { glBlendFunc(source, destination); });
}

void GlesState::depth(bool enabled, bool write, GLenum function) {
    enable(GL_DEPTH_TEST, enabled, _depthTest);
    if (enabled) {
        depthMask(write);
        depthFunction(function);
    }
}

void GlesState::depthMask(bool write) {
    change(_depthWrite, write, [&] { glDepthMask(write ? GL_TRUE : GL_FALSE); });
}

void GlesState::depthFunction(GLenum function) {
    change(_depthFunction, function, [&] { glDepthFunc(function); });
}

void GlesState::cull(bool enabled, GLenum face) {
    enable(GL_CULL_FACE, enabled, _cull);
    // The face has no effect while culling is off, so it is left until it counts.
    if (enabled) cullFace(face);
}

void GlesState::cullFace(GLenum face) {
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
    // A disabled slot keeps its pointer, in GL and in the cache, so enabling it again with the
    // same layout takes a single call.
    if (!attribute.enabled) return;
    if (attribute.buffer == cached.buffer && attribute.size == cached.size &&
        attribute.stride == cached.stride && attribute.offset == cached.offset)
        return;
    // glVertexAttribPointer takes the buffer bound at the time of the call, so the binding must
    // come first.
    bindArrayBuffer(attribute.buffer);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset into the array buffer as a pointer.
    const void* offset = reinterpret_cast<const void*>(attribute.offset);
    glVertexAttribPointer(slot, attribute.size, GL_FLOAT, GL_FALSE, attribute.stride, offset);
    cached = attribute;
    ++_calls;
}

void GlesState::forgetBuffer(GLuint buffer) {
    // GL unbinds a deleted buffer by itself, so the cache follows without a call.
    if (_arrayBuffer == buffer) _arrayBuffer = 0;
    if (_elementBuffer == buffer) _elementBuffer = 0;
    for (Attribute& attribute : _attributes) {
        // The slot no longer matches, so attribute() sets the pointer again even if a new buffer
        // is given the same name.
        if (attribute.buffer == buffer) attribute.buffer = 0;
    }
}

void GlesState::forgetTexture(GLuint texture) {
    // One texture can be bound to several units, so the search does not stop at the first.
    for (GLuint& bound : _textures) {
        if (bound == texture) bound = 0;
    }
}

// GL frees a program in use only once it is no longer in use.
void GlesState::forgetProgram(GLuint program) {
    // Unlike the other forget methods this one makes a GL call, through the cache, so it has to
    // run before the program is deleted.
    if (_program == program) useProgram(0);
}

void GlesState::forgetFramebuffer(GLuint framebuffer) {
    // Deleting the bound framebuffer makes GL fall back to framebuffer 0.
    if (_framebuffer == framebuffer) _framebuffer = 0;
}

} // namespace platform
