#pragma once
// The GL state the backend sets, cached so that a call that would not change anything never
// reaches GL. Counts the GL state calls that did go through, for tests and benchmarks.
//
// The cache starts as GL's initial state, which a context has when it is new and again when the
// backend that used it before has gone (restoreInitial), so nothing needs to be forced at start.

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

class GlesState {
public:
    static constexpr int32_t UNITS = 8;
    static constexpr int32_t ATTRIBUTES = 8;

    struct Attribute {
        bool enabled = false;
        GLuint buffer = 0;
        GLint size = 0;
        GLsizei stride = 0;
        intptr_t offset = 0;
    };

    // The viewport GL has now (a new context's is its surface's size).
    void knowViewport(GLint width, GLint height) { _viewport = {width, height}; }
    // Sets back every value that differs from GL's initial state, for whoever uses the context
    // next. The viewport stays: the next user asks GL for it.
    void restoreInitial();

    void useProgram(GLuint program);
    void bindArrayBuffer(GLuint buffer);
    void bindElementBuffer(GLuint buffer);
    void bindTexture(int32_t unit, GLuint texture);
    void bindFramebuffer(GLuint framebuffer);
    void viewport(GLint width, GLint height);
    void clearValues(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha, GLfloat depth, GLint stencil);
    // Blending is off for the factors (ONE, ZERO).
    void blendFunc(GLenum source, GLenum destination);
    // Writes and the compare function matter only while the test is on: without it GL neither
    // tests nor writes depth, so they are left as they stand.
    void depth(bool enabled, bool write, GLenum function);
    // Clearing writes depth only through an open mask, whatever the test.
    void depthMask(bool write);
    void cull(bool enabled, GLenum face);
    void frontFace(GLenum mode);
    void attribute(int32_t index, const Attribute& attribute);

    // Forgets a GL object that is being deleted, so a new one with the same name is bound again.
    void forgetBuffer(GLuint buffer);
    void forgetTexture(GLuint texture);
    void forgetProgram(GLuint program);
    void forgetFramebuffer(GLuint framebuffer);

    int64_t calls() const { return _calls; }

private:
    template <class T, class Call>
    void change(T& cached, const T& wanted, Call call);
    void blendFactors(GLenum source, GLenum destination);
    void depthFunction(GLenum function);
    void cullFace(GLenum face);
    void enable(GLenum capability, bool on, bool& cached);

    int64_t _calls = 0;
    GLuint _program = 0;
    GLuint _arrayBuffer = 0;
    GLuint _elementBuffer = 0;
    int32_t _activeUnit = 0;
    std::array<GLuint, UNITS> _textures{};
    GLuint _framebuffer = 0;
    std::array<GLint, 2> _viewport{-1, -1};
    std::array<GLfloat, 4> _clearColor{0, 0, 0, 0};
    GLfloat _clearDepth = 1;
    GLint _clearStencil = 0;
    bool _blend = false;
    std::pair<GLenum, GLenum> _blendFactors{GL_ONE, GL_ZERO};
    bool _depthTest = false;
    bool _depthWrite = true;
    GLenum _depthFunction = GL_LESS;
    bool _cull = false;
    GLenum _cullFace = GL_BACK;
    GLenum _frontFace = GL_CCW;
    std::array<Attribute, ATTRIBUTES> _attributes{};
};

} // namespace platform
