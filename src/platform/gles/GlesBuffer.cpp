/*
 * Makes, fills and frees one GL buffer, binding it through the GPU's state cache before each call
 * that acts on the bound buffer.
 */
#include "platform/gles/GlesBuffer.h"

#include "platform/gles/GlesGpu.h"

namespace platform {

GlesBuffer::GlesBuffer(GlesGpu& gpu, GLenum target, GLsizeiptr size, const void* initial)
    : _gpu(gpu), _target(target) {
    if (gpu.disposed()) return;
    glGenBuffers(1, &_id);
    bind();
    glBufferData(target, size, initial, GL_DYNAMIC_DRAW);
}

void GlesBuffer::bind() {
    if (_target == GL_ARRAY_BUFFER)
        _gpu.state().bindArrayBuffer(_id);
    else
        _gpu.state().bindElementBuffer(_id);
}

void GlesBuffer::write(GLintptr offset, GLsizeiptr size, const void* data) {
    if (_id == 0) return;
    bind();
    glBufferSubData(_target, offset, size, data);
}

void GlesBuffer::release() {
    if (_id == 0) return;
    // GL may give a deleted name to a new buffer, so the cache forgets it first.
    _gpu.state().forgetBuffer(_id);
    glDeleteBuffers(1, &_id);
    _id = 0;
}

} // namespace platform
