#pragma once
// A GL buffer object of the GL backend, of the array or the element target: made at its full
// size when the context is live, written in parts, freed by release(). What vertex and index
// buffers share.

#include <GLES2/gl2.h>

namespace platform {

class GlesGpu;

class GlesBuffer {
public:
    // `initial` (may be null) holds `size` bytes.
    GlesBuffer(GlesGpu& gpu, GLenum target, GLsizeiptr size, const void* initial);
    GlesBuffer(const GlesBuffer&) = delete;
    GlesBuffer& operator=(const GlesBuffer&) = delete;

    // 0 while there is no GL buffer (made on a lost context, or released).
    GLuint id() const { return _id; }
    void write(GLintptr offset, GLsizeiptr size, const void* data);
    void release();

private:
    void bind();

    GlesGpu& _gpu;
    GLenum _target;
    GLuint _id = 0;
};

} // namespace platform
