/*
 * Counts the GL calls of the program it is linked into, and how many of them set a value that was
 * already set. Each wrapper adds to the tally of its function, updates a shadow copy of the GL
 * state where one is kept, and passes the call on with its arguments unchanged. A call is
 * redundant when the shadow already holds the wanted value, so the shadow has to follow GL's own
 * rules for binding, linking and deleting. Tallies and shadow are plain globals without locking,
 * meant for one context used from one thread. Callers read the tallies through counts() and start
 * a new measurement with reset().
 */
#include "GlCallCounter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Function = GlCallCounter::Function;

// Shared by all wrappers. Inside GlCallCounter's members the name is hidden by the method
// counts(), which is why they write ::counts.
GlCallCounter::Counts counts;

// The enum value is the index into the tallies, so Function has to number its values from zero
// without gaps.
void count(Function function) { ++counts.calls[static_cast<std::size_t>(function)]; }

// Counts the call, and as redundant when the state already had the wanted value; then keeps it.
template <class T>
void set(Function function, T& state, const T& wanted) {
    // The comparison must come before the assignment, or every call would look redundant. A braced
    // argument such as {sfactor, dfactor} works because T is then deduced from the state alone.
    count(function);
    if (state == wanted) ++counts.redundant[static_cast<std::size_t>(function)];
    state = wanted;
}

// What one glVertexAttribPointer call fixes for an attribute, starting with GL's initial values.
// The buffer belongs to it because GL remembers the array buffer bound at the time of the call:
// the same offset into another buffer is a real change.
struct AttributePointer {
    GLuint buffer = 0;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    const void* pointer = nullptr;
    // Compares every member, so a call is redundant only if nothing at all differs.
    bool operator==(const AttributePointer&) const = default;
};

// Bounds the units the shadow can hold: the active texture has to lie between GL_TEXTURE0 and
// GL_TEXTURE31, as boundTexture does not check its index.
constexpr std::size_t UNITS = 32;
// Attribute indices go through at(), so an index of 16 or more throws std::out_of_range instead of
// writing past the arrays.
constexpr std::size_t ATTRIBUTES = 16;

// A fresh context's state, as GL defines it; a program's uniforms hold zeros after linking.
struct Shadow {
    // Also the upper half of the key for uniform values, so it must be up to date before a uniform
    // is set.
    GLuint program = 0;
    GLuint arrayBuffer = 0;
    GLuint elementBuffer = 0;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    // Kept as the GL enum and not as an index; boundTexture subtracts GL_TEXTURE0.
    GLenum activeTexture = GL_TEXTURE0;
    std::array<std::array<GLuint, 2>, UNITS> textures{}; // 2D, cube map
    // A capability not seen before is created as false, so a first glDisable of it counts as
    // redundant and a first glEnable does not.
    std::unordered_map<GLenum, bool> enabled;
    std::pair<GLenum, GLenum> blendFunc{GL_ONE, GL_ZERO};
    GLboolean depthMask = GL_TRUE;
    GLenum depthFunc = GL_LESS;
    GLenum cullFace = GL_BACK;
    GLenum frontFace = GL_CCW;
    // GL rejects a negative width, so no valid call matches this start value and the first
    // glViewport is not counted as redundant.
    std::array<GLint, 4> viewport{-1, -1, -1, -1}; // the window's size, which we do not know
    std::array<GLfloat, 4> clearColor{};
    GLfloat clearDepth = 1;
    GLint clearStencil = 0;
    std::array<bool, ATTRIBUTES> attributeEnabled{};
    std::array<AttributePointer, ATTRIBUTES> attributePointers{};
    // Texture parameters by texture and name; uniform values by program and location.
    std::unordered_map<uint64_t, GLint> textureParameters;
    // Integer uniforms are kept here as floats too, so that one map serves both glUniform1i and
    // glUniform4fv.
    std::unordered_map<uint64_t, std::vector<GLfloat>> uniforms;

    // Returns a reference, so that set() can compare and overwrite the binding in place. With
    // GL_TEXTURE3 active, a 2D texture is at [3][0] and a cube map at [3][1]; any target other
    // than GL_TEXTURE_CUBE_MAP counts as 2D.
    GLuint& boundTexture(GLenum target) {
        return textures[activeTexture - GL_TEXTURE0][target == GL_TEXTURE_CUBE_MAP ? 1 : 0];
    }
    // Values of the current program at a location, with room for at least the given number of
    // floats. Program 5 and location 2 give the key 0x0000000500000002. The cast to uint32_t keeps
    // location -1 in the lower half; sign extension would overwrite the program.
    std::vector<GLfloat>& uniform(GLint location, std::size_t floats) {
        std::vector<GLfloat>& values = uniforms[uint64_t{program} << 32 | static_cast<uint32_t>(location)];
        // New room is filled with zeros, the value GL gives uniforms at linking, so setting an
        // untouched uniform to zero counts as redundant. The vector never shrinks and may be
        // longer than a later call needs.
        if (values.size() < floats) values.resize(floats, 0.0f);
        return values;
    }
    // The program is the upper half of the key, so this drops its values at all locations. The
    // next access through uniform() starts from zeros again.
    void forgetProgram(GLuint name) {
        std::erase_if(uniforms, [name](const auto& entry) { return entry.first >> 32 == name; });
    }
};

// One shadow for the whole program. It changes only as wrapped calls come in; state set by calls
// that bypass the wrappers does not reach it.
Shadow shadow;

} // namespace

// Redundant calls are included, since each of them was counted as a call as well.
int64_t GlCallCounter::Counts::total() const {
    int64_t sum = 0;
    for (int64_t n : calls) sum += n;
    return sum;
}

int64_t GlCallCounter::Counts::draws() const {
    return calls[static_cast<std::size_t>(Function::DrawArrays)] +
           calls[static_cast<std::size_t>(Function::DrawElements)];
}

// A part of total(), not an addition to it. Functions that are only counted leave their entry at
// zero.
int64_t GlCallCounter::Counts::totalRedundant() const {
    int64_t sum = 0;
    for (int64_t n : redundant) sum += n;
    return sum;
}

// Lists the functions with redundant calls, the most frequent first, for example "glBindTexture
// 10, glBlendFunc 3". The text is empty if there were none.
std::string GlCallCounter::Counts::redundantByFunction() const {
    std::vector<std::pair<int64_t, std::size_t>> found;
    for (std::size_t i = 0; i < FUNCTIONS; ++i) {
        if (redundant[i] > 0) found.emplace_back(redundant[i], i);
    }
    // Sorting through reverse iterators gives descending order without a comparator. The count
    // comes first in the pair and decides; equal counts are ordered by the higher function index.
    std::sort(found.rbegin(), found.rend());
    std::string text;
    for (const auto& [n, i] : found) {
        text += (text.empty() ? "" : ", ") + std::string(nameOf(static_cast<Function>(i))) + " " +
                std::to_string(n);
    }
    return text;
}

// Refers to the live tallies, which go on changing with each GL call and are cleared by reset().
// Copy them to keep a measurement.
const GlCallCounter::Counts& GlCallCounter::counts() { return ::counts; }

// Clears the tallies but not the shadow, because the context keeps its state too. The first call
// after a reset can therefore already be redundant.
void GlCallCounter::reset() { ::counts = {}; }

const char* GlCallCounter::nameOf(Function function) {
    // Indexed by the enum value, so the order has to be that of Function. A surplus name does not
    // compile, but a missing one would leave a null pointer at the end.
    static constexpr std::array<const char*, FUNCTIONS> NAMES = {"glActiveTexture",
                                                                 "glAttachShader",
                                                                 "glBindAttribLocation",
                                                                 "glBindBuffer",
                                                                 "glBindFramebuffer",
                                                                 "glBindRenderbuffer",
                                                                 "glBindTexture",
                                                                 "glBlendFunc",
                                                                 "glBufferData",
                                                                 "glBufferSubData",
                                                                 "glCheckFramebufferStatus",
                                                                 "glClear",
                                                                 "glClearColor",
                                                                 "glClearDepthf",
                                                                 "glClearStencil",
                                                                 "glCompileShader",
                                                                 "glCompressedTexImage2D",
                                                                 "glCreateProgram",
                                                                 "glCreateShader",
                                                                 "glCullFace",
                                                                 "glDeleteBuffers",
                                                                 "glDeleteFramebuffers",
                                                                 "glDeleteProgram",
                                                                 "glDeleteRenderbuffers",
                                                                 "glDeleteShader",
                                                                 "glDeleteTextures",
                                                                 "glDepthFunc",
                                                                 "glDepthMask",
                                                                 "glDisable",
                                                                 "glDisableVertexAttribArray",
                                                                 "glDrawArrays",
                                                                 "glDrawElements",
                                                                 "glEnable",
                                                                 "glEnableVertexAttribArray",
                                                                 "glFramebufferRenderbuffer",
                                                                 "glFramebufferTexture2D",
                                                                 "glFrontFace",
                                                                 "glGenBuffers",
                                                                 "glGenFramebuffers",
                                                                 "glGenRenderbuffers",
                                                                 "glGenTextures",
                                                                 "glGetIntegerv",
                                                                 "glGetProgramInfoLog",
                                                                 "glGetProgramiv",
                                                                 "glGetShaderInfoLog",
                                                                 "glGetShaderiv",
                                                                 "glGetString",
                                                                 "glGetUniformLocation",
                                                                 "glLinkProgram",
                                                                 "glReadPixels",
                                                                 "glRenderbufferStorage",
                                                                 "glShaderSource",
                                                                 "glTexImage2D",
                                                                 "glTexParameteri",
                                                                 "glUniform1i",
                                                                 "glUniform4fv",
                                                                 "glUseProgram",
                                                                 "glVertexAttribPointer",
                                                                 "glViewport"};
    return NAMES[static_cast<std::size_t>(function)];
}

// The linker sends the backend's calls to glX here (--wrap=glX) and __real_glX to GL's own.
extern "C" {

// C linkage matters here: the linker matches --wrap by the plain symbol name, which C++ mangling
// would change. Each pair has to keep the signature of the GL function it stands for.
void __real_glActiveTexture(GLenum texture);
void __wrap_glActiveTexture(GLenum texture) {
    set(Function::ActiveTexture, shadow.activeTexture, texture);
    // Passed on even when redundant, here and in the other wrappers: the layer measures and does
    // not filter, so the picture stays the same.
    __real_glActiveTexture(texture);
}
void __real_glBindBuffer(GLenum target, GLuint buffer);
// The conditional yields a reference to one of the two members, so set() updates the right
// binding. Any target other than GL_ARRAY_BUFFER is taken as the element buffer.
void __wrap_glBindBuffer(GLenum target, GLuint buffer) {
    set(Function::BindBuffer, target == GL_ARRAY_BUFFER ? shadow.arrayBuffer : shadow.elementBuffer, buffer);
    __real_glBindBuffer(target, buffer);
}
void __real_glBindFramebuffer(GLenum target, GLuint framebuffer);
// One binding is enough, as OpenGL ES 2.0 has GL_FRAMEBUFFER as its only framebuffer target.
void __wrap_glBindFramebuffer(GLenum target, GLuint framebuffer) {
    set(Function::BindFramebuffer, shadow.framebuffer, framebuffer);
    __real_glBindFramebuffer(target, framebuffer);
}
void __real_glBindRenderbuffer(GLenum target, GLuint renderbuffer);
void __wrap_glBindRenderbuffer(GLenum target, GLuint renderbuffer) {
    set(Function::BindRenderbuffer, shadow.renderbuffer, renderbuffer);
    __real_glBindRenderbuffer(target, renderbuffer);
}
void __real_glBindTexture(GLenum target, GLuint texture);
// Compared with the binding of the active unit and target only. Binding texture 7 on unit 0 and
// then on unit 1 is two useful calls; a second time on unit 1 is redundant.
void __wrap_glBindTexture(GLenum target, GLuint texture) {
    set(Function::BindTexture, shadow.boundTexture(target), texture);
    __real_glBindTexture(target, texture);
}
void __real_glBlendFunc(GLenum sfactor, GLenum dfactor);
// Both factors form one value: changing either of them makes the call useful.
void __wrap_glBlendFunc(GLenum sfactor, GLenum dfactor) {
    set(Function::BlendFunc, shadow.blendFunc, {sfactor, dfactor});
    __real_glBlendFunc(sfactor, dfactor);
}
void __real_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
// The four components are compared exactly and as passed in, so even a tiny difference in one of
// them counts as a change.
void __wrap_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    set(Function::ClearColor, shadow.clearColor, {red, green, blue, alpha});
    __real_glClearColor(red, green, blue, alpha);
}
void __real_glClearDepthf(GLfloat d);
void __wrap_glClearDepthf(GLfloat d) {
    set(Function::ClearDepthf, shadow.clearDepth, d);
    __real_glClearDepthf(d);
}
void __real_glClearStencil(GLint s);
void __wrap_glClearStencil(GLint s) {
    set(Function::ClearStencil, shadow.clearStencil, s);
    __real_glClearStencil(s);
}
void __real_glCullFace(GLenum mode);
void __wrap_glCullFace(GLenum mode) {
    set(Function::CullFace, shadow.cullFace, mode);
    __real_glCullFace(mode);
}
void __real_glDeleteProgram(GLuint program);
void __wrap_glDeleteProgram(GLuint program) {
    count(Function::DeleteProgram);
    // GL may give the name to a new program later, which must not inherit these values. The
    // current program stays as it is in the shadow, since GL keeps a deleted program in use until
    // another one replaces it.
    shadow.forgetProgram(program);
    __real_glDeleteProgram(program);
}
// GL unbinds a deleted texture wherever it is bound.
void __real_glDeleteTextures(GLsizei n, const GLuint* textures);
void __wrap_glDeleteTextures(GLsizei n, const GLuint* textures) {
    count(Function::DeleteTextures);
    for (GLsizei i = 0; i < n; ++i) {
        // Goes through every unit and both targets, not just the active unit. Otherwise binding a
        // new texture that got the same name would be taken for redundant.
        for (auto& unit : shadow.textures) std::replace(unit.begin(), unit.end(), textures[i], GLuint{0});
        // The parameters go with the texture: a later texture of the same name starts without any
        // remembered ones.
        std::erase_if(shadow.textureParameters,
                      [name = textures[i]](const auto& entry) { return entry.first >> 32 == name; });
    }
    __real_glDeleteTextures(n, textures);
}
void __real_glDepthFunc(GLenum func);
void __wrap_glDepthFunc(GLenum func) {
    set(Function::DepthFunc, shadow.depthFunc, func);
    __real_glDepthFunc(func);
}
void __real_glDepthMask(GLboolean flag);
void __wrap_glDepthMask(GLboolean flag) {
    set(Function::DepthMask, shadow.depthMask, flag);
    __real_glDepthMask(flag);
}
void __real_glDisable(GLenum cap);
// Shares its entry with glEnable, while the redundant calls are booked under the function that
// made them. After two glEnable(GL_BLEND) calls, Enable has one redundant call, and a
// glDisable(GL_BLEND) is a real change.
void __wrap_glDisable(GLenum cap) {
    set(Function::Disable, shadow.enabled[cap], false);
    __real_glDisable(cap);
}
void __real_glEnable(GLenum cap);
void __wrap_glEnable(GLenum cap) {
    set(Function::Enable, shadow.enabled[cap], true);
    __real_glEnable(cap);
}
void __real_glDisableVertexAttribArray(GLuint index);
// Only the switch for the attribute changes; its pointer is kept apart and survives being
// disabled, as in GL.
void __wrap_glDisableVertexAttribArray(GLuint index) {
    set(Function::DisableVertexAttribArray, shadow.attributeEnabled.at(index), false);
    __real_glDisableVertexAttribArray(index);
}
void __real_glEnableVertexAttribArray(GLuint index);
void __wrap_glEnableVertexAttribArray(GLuint index) {
    set(Function::EnableVertexAttribArray, shadow.attributeEnabled.at(index), true);
    __real_glEnableVertexAttribArray(index);
}
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
// The number of vertices is called n because a parameter named count would hide the count()
// function used here.
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei n) {
    count(Function::DrawArrays);
    __real_glDrawArrays(mode, first, n);
}
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
// Counts as one call however many indices it draws; together with glDrawArrays it makes up
// draws().
void __wrap_glDrawElements(GLenum mode, GLsizei n, GLenum type, const void* indices) {
    count(Function::DrawElements);
    __real_glDrawElements(mode, n, type, indices);
}
void __real_glFrontFace(GLenum mode);
void __wrap_glFrontFace(GLenum mode) {
    set(Function::FrontFace, shadow.frontFace, mode);
    __real_glFrontFace(mode);
}
// Linking sets every uniform of the program to zero.
void __real_glLinkProgram(GLuint program);
void __wrap_glLinkProgram(GLuint program) {
    count(Function::LinkProgram);
    // Without this, values from before the link would stay in the shadow, and setting them again,
    // which is necessary after linking, would be counted as redundant.
    shadow.forgetProgram(program);
    __real_glLinkProgram(program);
}
void __real_glTexParameteri(GLenum target, GLenum pname, GLint param);
void __wrap_glTexParameteri(GLenum target, GLenum pname, GLint param) {
    // The parameter belongs to the texture and not to the unit, so the key holds the bound texture
    // above and the parameter name below. Texture 7 with GL_TEXTURE_MIN_FILTER (0x2801) gives
    // 0x0000000700002801.
    const uint64_t key = uint64_t{shadow.boundTexture(target)} << 32 | pname;
    // Inserts the value only if the key is new, and otherwise leaves the old one for the
    // comparison. The shadow keeps no default values for parameters, so the first setting of each
    // one counts as useful; set() could not tell that case apart.
    auto [entry, fresh] = shadow.textureParameters.try_emplace(key, param);
    count(Function::TexParameteri);
    if (!fresh && entry->second == param)
        ++counts.redundant[static_cast<std::size_t>(Function::TexParameteri)];
    entry->second = param;
    __real_glTexParameteri(target, pname, param);
}
void __real_glUniform1i(GLint location, GLint v0);
void __wrap_glUniform1i(GLint location, GLint v0) {
    std::vector<GLfloat>& values = shadow.uniform(location, 1);
    // The conversion needs a variable of its own type: set() deduces T from both arguments, and a
    // GLint next to a GLfloat would not compile. Integers up to 2^24 are represented exactly, far
    // more than texture units need.
    GLfloat wanted = static_cast<GLfloat>(v0);
    set(Function::Uniform1i, values[0], wanted);
    __real_glUniform1i(location, v0);
}
void __real_glUniform4fv(GLint location, GLsizei count, const GLfloat* value);
void __wrap_glUniform4fv(GLint location, GLsizei n, const GLfloat* value) {
    // GL counts in vectors of four: n = 3 means 12 floats.
    const std::size_t floats = static_cast<std::size_t>(n) * 4;
    std::vector<GLfloat>& values = shadow.uniform(location, floats);
    count(Function::Uniform4fv);
    // The whole range has to match; one changed float in an array makes the call useful. Only the
    // floats of this call are compared, as the stored vector may be longer, which is also why
    // set() is not used.
    if (std::equal(value, value + floats, values.begin()))
        ++counts.redundant[static_cast<std::size_t>(Function::Uniform4fv)];
    // The values are copied because GL reads them during the call, and the caller may reuse its
    // memory afterwards.
    std::copy(value, value + floats, values.begin());
    __real_glUniform4fv(location, n, value);
}
void __real_glUseProgram(GLuint program);
// From here on uniform calls are compared with this program's values. Those of the previous
// program stay stored, because GL keeps uniforms per program across switches.
void __wrap_glUseProgram(GLuint program) {
    set(Function::UseProgram, shadow.program, program);
    __real_glUseProgram(program);
}
void __real_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                  const void* pointer);
// Depends on the last glBindBuffer for GL_ARRAY_BUFFER, whose buffer becomes part of the compared
// value. Repeating the same arguments after binding another buffer is therefore not redundant.
void __wrap_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                  const void* pointer) {
    set(Function::VertexAttribPointer, shadow.attributePointers.at(index),
        {shadow.arrayBuffer, size, type, normalized, stride, pointer});
    __real_glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}
void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
// Position and size are one value, so moving the viewport without resizing it is a useful call.
void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    set(Function::Viewport, shadow.viewport, {x, y, width, height});
    __real_glViewport(x, y, width, height);
}

// Calls that set no state the layer keeps: only counted.
void __real_glAttachShader(GLuint program, GLuint shader);
void __wrap_glAttachShader(GLuint program, GLuint shader) {
    count(Function::AttachShader);
    __real_glAttachShader(program, shader);
}
void __real_glBindAttribLocation(GLuint program, GLuint index, const GLchar* name);
void __wrap_glBindAttribLocation(GLuint program, GLuint index, const GLchar* name) {
    count(Function::BindAttribLocation);
    __real_glBindAttribLocation(program, index, name);
}
void __real_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
// The contents are not compared, so uploading the same data again does not show up as redundant.
void __wrap_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    count(Function::BufferData);
    __real_glBufferData(target, size, data, usage);
}
void __real_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data);
void __wrap_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    count(Function::BufferSubData);
    __real_glBufferSubData(target, offset, size, data);
}
GLenum __real_glCheckFramebufferStatus(GLenum target);
GLenum __wrap_glCheckFramebufferStatus(GLenum target) {
    count(Function::CheckFramebufferStatus);
    return __real_glCheckFramebufferStatus(target);
}
void __real_glClear(GLbitfield mask);
// Repeated clears are not judged redundant, since drawing in between may have changed what they
// clear.
void __wrap_glClear(GLbitfield mask) {
    count(Function::Clear);
    __real_glClear(mask);
}
void __real_glCompileShader(GLuint shader);
void __wrap_glCompileShader(GLuint shader) {
    count(Function::CompileShader);
    __real_glCompileShader(shader);
}
void __real_glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                   GLsizei height, GLint border, GLsizei imageSize, const void* data);
void __wrap_glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                   GLsizei height, GLint border, GLsizei imageSize, const void* data) {
    count(Function::CompressedTexImage2D);
    __real_glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
}
GLuint __real_glCreateProgram(void);
// The shadow needs no entry for a new program: uniform() creates values when they are first used.
GLuint __wrap_glCreateProgram(void) {
    count(Function::CreateProgram);
    return __real_glCreateProgram();
}
GLuint __real_glCreateShader(GLenum type);
GLuint __wrap_glCreateShader(GLenum type) {
    count(Function::CreateShader);
    return __real_glCreateShader(type);
}
void __real_glDeleteBuffers(GLsizei n, const GLuint* buffers);
void __wrap_glDeleteBuffers(GLsizei n, const GLuint* buffers) {
    count(Function::DeleteBuffers);
    __real_glDeleteBuffers(n, buffers);
}
void __real_glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers);
void __wrap_glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers) {
    count(Function::DeleteFramebuffers);
    __real_glDeleteFramebuffers(n, framebuffers);
}
void __real_glDeleteRenderbuffers(GLsizei n, const GLuint* renderbuffers);
void __wrap_glDeleteRenderbuffers(GLsizei n, const GLuint* renderbuffers) {
    count(Function::DeleteRenderbuffers);
    __real_glDeleteRenderbuffers(n, renderbuffers);
}
void __real_glDeleteShader(GLuint shader);
void __wrap_glDeleteShader(GLuint shader) {
    count(Function::DeleteShader);
    __real_glDeleteShader(shader);
}
void __real_glFramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                      GLuint renderbuffer);
void __wrap_glFramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                      GLuint renderbuffer) {
    count(Function::FramebufferRenderbuffer);
    __real_glFramebufferRenderbuffer(target, attachment, renderbuffertarget, renderbuffer);
}
void __real_glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                   GLint level);
void __wrap_glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                   GLint level) {
    count(Function::FramebufferTexture2D);
    __real_glFramebufferTexture2D(target, attachment, textarget, texture, level);
}
void __real_glGenBuffers(GLsizei n, GLuint* buffers);
// One call is counted whatever n is, so the tally says nothing about how many buffers were made.
void __wrap_glGenBuffers(GLsizei n, GLuint* buffers) {
    count(Function::GenBuffers);
    __real_glGenBuffers(n, buffers);
}
void __real_glGenFramebuffers(GLsizei n, GLuint* framebuffers);
void __wrap_glGenFramebuffers(GLsizei n, GLuint* framebuffers) {
    count(Function::GenFramebuffers);
    __real_glGenFramebuffers(n, framebuffers);
}
void __real_glGenRenderbuffers(GLsizei n, GLuint* renderbuffers);
void __wrap_glGenRenderbuffers(GLsizei n, GLuint* renderbuffers) {
    count(Function::GenRenderbuffers);
    __real_glGenRenderbuffers(n, renderbuffers);
}
void __real_glGenTextures(GLsizei n, GLuint* textures);
void __wrap_glGenTextures(GLsizei n, GLuint* textures) {
    count(Function::GenTextures);
    __real_glGenTextures(n, textures);
}
void __real_glGetIntegerv(GLenum pname, GLint* data);
// The query goes to GL and is not answered from the shadow, so the caller gets the real state.
void __wrap_glGetIntegerv(GLenum pname, GLint* data) {
    count(Function::GetIntegerv);
    __real_glGetIntegerv(pname, data);
}
void __real_glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
void __wrap_glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
    count(Function::GetProgramInfoLog);
    __real_glGetProgramInfoLog(program, bufSize, length, infoLog);
}
void __real_glGetProgramiv(GLuint program, GLenum pname, GLint* params);
void __wrap_glGetProgramiv(GLuint program, GLenum pname, GLint* params) {
    count(Function::GetProgramiv);
    __real_glGetProgramiv(program, pname, params);
}
void __real_glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
void __wrap_glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
    count(Function::GetShaderInfoLog);
    __real_glGetShaderInfoLog(shader, bufSize, length, infoLog);
}
void __real_glGetShaderiv(GLuint shader, GLenum pname, GLint* params);
void __wrap_glGetShaderiv(GLuint shader, GLenum pname, GLint* params) {
    count(Function::GetShaderiv);
    __real_glGetShaderiv(shader, pname, params);
}
const GLubyte* __real_glGetString(GLenum name);
const GLubyte* __wrap_glGetString(GLenum name) {
    count(Function::GetString);
    return __real_glGetString(name);
}
GLint __real_glGetUniformLocation(GLuint program, const GLchar* name);
// The location is only passed back here; it becomes part of a key when a uniform is set with it.
GLint __wrap_glGetUniformLocation(GLuint program, const GLchar* name) {
    count(Function::GetUniformLocation);
    return __real_glGetUniformLocation(program, name);
}
void __real_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                         void* pixels);
void __wrap_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                         void* pixels) {
    count(Function::ReadPixels);
    __real_glReadPixels(x, y, width, height, format, type, pixels);
}
void __real_glRenderbufferStorage(GLenum target, GLenum internalformat, GLsizei width, GLsizei height);
void __wrap_glRenderbufferStorage(GLenum target, GLenum internalformat, GLsizei width, GLsizei height) {
    count(Function::RenderbufferStorage);
    __real_glRenderbufferStorage(target, internalformat, width, height);
}
void __real_glShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length);
// Here too the count parameter is called n, to keep the count() function reachable.
void __wrap_glShaderSource(GLuint shader, GLsizei n, const GLchar* const* string, const GLint* length) {
    count(Function::ShaderSource);
    __real_glShaderSource(shader, n, string, length);
}
void __real_glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                         GLint border, GLenum format, GLenum type, const void* pixels);
// The tally is of calls: each mip level or cube map face uploaded separately adds one.
void __wrap_glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                         GLint border, GLenum format, GLenum type, const void* pixels) {
    count(Function::TexImage2D);
    __real_glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
}

} // extern "C"
