/*
 * Stores the render state that callers set and turns it into GL calls at draw time, through a
 * cache of GL state. The setters for program, constants, textures, vertex slots, blending, depth
 * and culling just record values; doDrawTriangles has prepareDraw apply them before it issues the
 * draw. A clear of the back buffer waits until a draw, present or read of that buffer needs it.
 * Callers own the resources made here, while a list of plain pointers lets them all be freed
 * together on context loss or destruction. Once the context is lost, clears, draws and presents
 * return without touching GL.
 */
#include "platform/gles/GlesGpu.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "platform/PlatformError.h"
#include "platform/gles/GlesIndexBuffer.h"
#include "platform/gles/GlesProgram.h"
#include "platform/gles/GlesTexture.h"
#include "platform/gles/GlesVertexBuffer.h"

namespace platform {
namespace {

GLenum glFactor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::SourceColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DestinationAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DestinationColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

GLenum glCompare(CompareMode mode) {
    switch (mode) {
    case CompareMode::Never: return GL_NEVER;
    case CompareMode::Less: return GL_LESS;
    case CompareMode::Equal: return GL_EQUAL;
    case CompareMode::LessEqual: return GL_LEQUAL;
    case CompareMode::Greater: return GL_GREATER;
    case CompareMode::NotEqual: return GL_NOTEQUAL;
    case CompareMode::GreaterEqual: return GL_GEQUAL;
    case CompareMode::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

// None also ends up as GL_BACK; prepareDraw passes culling as disabled in that case, so the face
// has no effect.
GLenum glFace(TriangleFace face) {
    switch (face) {
    case TriangleFace::Front: return GL_FRONT;
    case TriangleFace::FrontAndBack: return GL_FRONT_AND_BACK;
    default: return GL_BACK;
    }
}

// Padding both strings with spaces matches whole names: "GL_OES_texture" is not found inside
// "GL_OES_texture_npot", and the first and last names in the list still match.
bool hasExtension(const std::string& extensions, const char* name) {
    const std::string padded = " " + extensions + " ";
    return padded.find(" " + std::string(name) + " ") != std::string::npos;
}

// glGetString returns null on failure, from which a std::string must not be built; the result is
// then empty, which reads as no extensions and no ES 3.
std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace

GlesGpu::GlesGpu(std::function<void()> swapBuffers, const DebugOverlay* overlay, TextureUpload textureUpload)
    : _swapBuffers(std::move(swapBuffers)), _overlay(overlay) {
    // Four floats per register, at full size from the start, so that doSetProgramConstants can
    // copy into place without growing the store.
    _vertexConstants.values.assign(GpuLimits::VERTEX_CONSTANT_REGISTERS * 4, 0.0f);
    _fragmentConstants.values.assign(GpuLimits::FRAGMENT_CONSTANT_REGISTERS * 4, 0.0f);
    readCapabilities(textureUpload);
    // A context's initial viewport has the size of its surface, which serves as the back buffer's
    // size until it is configured.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    _width = viewport[2];
    _height = viewport[3];
    _state.knowViewport(_width, _height);
    // The bytecode's triangles are clockwise from the front.
    _state.frontFace(GL_CW);
}

// After loseContext this releases the listed objects a second time, so their release() must bear
// repeating, as GlesBuffer's does by setting its id to 0.
GlesGpu::~GlesGpu() { releaseAll(); }

// The context goes back to GL's initial state, where the next backend on it starts from.
void GlesGpu::releaseAll() {
    for (GlesObject* object : _objects) object->release();
    _overlayRenderer.release();
    _state.restoreInitial();
}

void GlesGpu::readCapabilities(TextureUpload textureUpload) {
    const std::string extensions = glString(GL_EXTENSIONS);
    const bool es3 = glString(GL_VERSION).rfind("OpenGL ES 3", 0) == 0;
    // With AlwaysConvert the two texel format flags stay false whatever the driver lists; the
    // other two capabilities are still read from it.
    const bool asTheyAre = textureUpload == TextureUpload::WhereOffered;
    _capabilities.s3tc = asTheyAre && (hasExtension(extensions, "GL_EXT_texture_compression_s3tc") ||
                                       hasExtension(extensions, "GL_WEBGL_compressed_texture_s3tc"));
    _capabilities.bgra = asTheyAre && hasExtension(extensions, "GL_EXT_texture_format_BGRA8888");
    // ES 3 has full support for any texture size and packed depth-stencil in its core, so a driver
    // need not list the ES 2 extensions for them.
    _capabilities.npot = es3 || hasExtension(extensions, "GL_OES_texture_npot");
    _capabilities.packedDepthStencil = es3 || hasExtension(extensions, "GL_OES_packed_depth_stencil");
    _programLimits = GlesProgramLimits::ofCurrentContext();
}

std::string GlesGpu::driverInfo() const {
    if (_disposed) return "OpenGL ES (context lost)";
    return glString(GL_VERSION) + " / " + glString(GL_RENDERER);
}

// Ownership goes back to the caller and only a plain pointer is kept. doDispose must therefore run
// before the object is destroyed, or releaseAll would follow a dangling pointer.
template <class T>
std::unique_ptr<T> GlesGpu::track(std::unique_ptr<T> object) {
    _objects.push_back(object.get());
    return object;
}

void GlesGpu::loseContext() {
    releaseAll();
    _disposed = true;
}

void GlesGpu::doConfigureBackBuffer(int32_t width, int32_t height, int32_t, bool) {
    _width = width;
    _height = height;
    // While a texture is the target, its own size is the viewport; bindTarget applies the new size
    // on the return to the back buffer.
    if (!_disposed && !_renderTarget) _state.viewport(width, height);
}

// Framebuffer, viewport and winding change together, as a texture and the back buffer differ in
// all three. It runs before each clear, draw, present and read; the state cache skips what is
// already set.
void GlesGpu::bindTarget() {
    if (_renderTarget) {
        _state.bindFramebuffer(_renderTarget->framebuffer(_targetDepthAndStencil));
        _state.viewport(_renderTarget->width(), _renderTarget->height());
        _state.frontFace(GL_CCW); // y is flipped into a render target, and with it the winding
    } else {
        _state.bindFramebuffer(0);
        _state.viewport(_width, _height);
        _state.frontFace(GL_CW);
    }
}

void GlesGpu::doClear(double red, double green, double blue, double alpha, double depth, uint32_t stencil) {
    if (_disposed) return;
    bindTarget();
    const std::array<GLfloat, 5> values = {static_cast<GLfloat>(red), static_cast<GLfloat>(green),
                                           static_cast<GLfloat>(blue), static_cast<GLfloat>(alpha),
                                           static_cast<GLfloat>(depth)};
    // A second clear before any draw replaces the waiting one, which it would have covered anyway.
    if (!_renderTarget) {
        // Most frames draw into a target first and never test depth: the clear waits for the
        // first draw into the back buffer, so that a tiling GPU folds it into that pass rather
        // than making one of its own before the switch to the target.
        _deferredClear = {true, true, values, static_cast<GLint>(stencil)};
        return;
    }
    _state.clearValues(values[0], values[1], values[2], values[3], values[4], static_cast<GLint>(stencil));
    if (_targetDepthAndStencil) {
        // Clearing writes depth only through an open mask; draws without the depth test leave it open.
        _state.depthMask(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

// The back buffer's waiting clear, its depth and stencil only when asked for; the result is the
// same as clearing them all at once. The back buffer is bound.
void GlesGpu::clearDeferred(bool depthToo) {
    // After a clear, a first draw without the depth test clears colour alone. A later draw with
    // the test finds colour done and clears just depth and stencil, which the earlier draw cannot
    // have changed.
    const bool depth = depthToo && _deferredClear.depth;
    if (!_deferredClear.colour && !depth) return;
    const std::array<GLfloat, 5>& v = _deferredClear.values;
    _state.clearValues(v[0], v[1], v[2], v[3], v[4], _deferredClear.stencil);
    GLbitfield mask = _deferredClear.colour ? GL_COLOR_BUFFER_BIT : 0;
    if (depth) {
        _state.depthMask(true);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        _deferredClear.depth = false;
    }
    _deferredClear.colour = false;
    glClear(mask);
}

void GlesGpu::doPresent() {
    if (_disposed || _renderTarget) return;
    bindTarget();
    // A frame that was cleared but never drawn into still has its colour waiting. It must be
    // cleared before the overlay is drawn, or the overlay would be wiped by it.
    clearDeferred(false);
    if (_overlay != nullptr) _overlayRenderer.draw(*_overlay, _width, _height);
    if (_swapBuffers) _swapBuffers();
}

void GlesGpu::doSetRenderToTexture(GpuTexture& texture, bool enableDepthAndStencil, int32_t) {
    // The downcast relies on the texture having been made by this backend's doCreateTexture.
    _renderTarget = &static_cast<GlesTexture&>(texture);
    _targetDepthAndStencil = enableDepthAndStencil;
    if (!_disposed) bindTarget();
}

void GlesGpu::doSetRenderToBackBuffer() {
    _renderTarget = nullptr;
    if (!_disposed) bindTarget();
}

std::unique_ptr<GpuTexture> GlesGpu::doCreateTexture(int32_t width, int32_t height, TextureFormat format,
                                                     bool optimizeForRenderToTexture) {
    return track(std::make_unique<GlesTexture>(*this, width, height, format, optimizeForRenderToTexture));
}

std::unique_ptr<GpuVertexBuffer> GlesGpu::doCreateVertexBuffer(int32_t numVertices, int32_t data32PerVertex) {
    return track(std::make_unique<GlesVertexBuffer>(*this, numVertices, data32PerVertex));
}

std::unique_ptr<GpuIndexBuffer> GlesGpu::doCreateIndexBuffer(int32_t numIndices) {
    return track(std::make_unique<GlesIndexBuffer>(*this, numIndices));
}

std::unique_ptr<GpuProgram> GlesGpu::doCreateProgram() { return track(std::make_unique<GlesProgram>(*this)); }

// Besides freeing the GL object, this drops each plain pointer to it: the object list, the
// program, the render target, the texture samplers and the vertex slots. A new member that points
// to a resource must be reset here too.
void GlesGpu::doDispose(GpuResource& resource) {
    auto& object = dynamic_cast<GlesObject&>(resource);
    object.release();
    std::erase(_objects, &object);
    if (_program == &resource) _program = nullptr;
    if (_renderTarget == &resource) {
        _renderTarget = nullptr;
        if (!_disposed) bindTarget();
    }
    // For a resource that is not a texture the cast gives null, and replacing null with null
    // changes nothing.
    std::replace(_textures.begin(), _textures.end(), dynamic_cast<GlesTexture*>(&resource),
                 static_cast<GlesTexture*>(nullptr));
    for (VertexSlot& slot : _slots) {
        if (slot.buffer == &resource) slot = {};
    }
}

void GlesGpu::doSetProgram(GpuProgram* program) { _program = static_cast<GlesProgram*>(program); }

// The values must fit in the store from firstRegister on: 8 floats at register 5 fill floats 20 to
// 27, which are registers 5 and 6. The new generation makes sendStage look at the store again at
// the next draw.
void GlesGpu::doSetProgramConstants(ProgramType type, int32_t firstRegister, std::span<const float> values) {
    Constants& constants = type == ProgramType::Vertex ? _vertexConstants : _fragmentConstants;
    std::copy(values.begin(), values.end(), constants.values.begin() + firstRegister * 4);
    ++constants.generation;
}

void GlesGpu::doSetTextureAt(int32_t sampler, GpuTexture* texture) {
    _textures[static_cast<size_t>(sampler)] = static_cast<GlesTexture*>(texture);
}

void GlesGpu::doSetVertexBufferAt(int32_t index, GpuVertexBuffer* buffer, int32_t bufferOffset,
                                  VertexFormat format) {
    _slots[static_cast<size_t>(index)] = {static_cast<GlesVertexBuffer*>(buffer), bufferOffset, format};
}

void GlesGpu::doSetBlendFactors(BlendFactor source, BlendFactor destination) {
    _blendSource = glFactor(source);
    _blendDestination = glFactor(destination);
}

void GlesGpu::doSetDepthTest(bool depthMask, CompareMode passCompareMode) {
    _depthWrite = depthMask;
    _depthFunction = glCompare(passCompareMode);
}

void GlesGpu::doSetCulling(TriangleFace face) { _culling = face; }

void GlesGpu::doDrawTriangles(GpuIndexBuffer& indexBuffer, int32_t firstIndex, int32_t numTriangles) {
    // An empty draw returns before the program check, so it does not throw when no program is set.
    if (_disposed || numTriangles == 0) return;
    if (_program == nullptr || !_program->uploaded())
        throw GpuError("drawTriangles without an uploaded program");
    auto& indices = static_cast<GlesIndexBuffer&>(indexBuffer);
    prepareDraw(indices, firstIndex, numTriangles * 3);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset into the index buffer as a pointer.
    const void* offset = reinterpret_cast<const void*>(static_cast<intptr_t>(firstIndex) * 2);
    // Indices are 16-bit, two bytes each: firstIndex 6 starts at byte 12, and 4 triangles read 12
    // indices.
    glDrawElements(GL_TRIANGLES, numTriangles * 3, GL_UNSIGNED_SHORT, offset);
}

void GlesGpu::prepareDraw(GlesIndexBuffer& indexBuffer, int32_t firstIndex, int32_t count) {
    bindTarget();
    GlesProgram::Linked& linked = _program->linked(_renderTarget != nullptr);
    _state.useProgram(linked.id);
    // glUniform calls act on the program in use, so useProgram has to come first.
    sendConstants(*_program);
    bindSamplers(*_program);
    bindAttributes(*_program, indexBuffer.maxIndex(firstIndex, count));
    _state.bindElementBuffer(indexBuffer.id());
    _state.blendFunc(_blendSource, _blendDestination);
    // GL writes depth only while the depth test is enabled, so Always with writing on keeps the
    // test on. It is turned off just for Always without writing, where it could neither reject a
    // pixel nor store a depth.
    const bool depthTest = !(_depthFunction == GL_ALWAYS && !_depthWrite);
    // This must precede the depth state below: clearing depth opens the depth mask, which the next
    // call sets to what this draw wants.
    if (!_renderTarget) clearDeferred(depthTest);
    _state.depth(depthTest, _depthWrite, _depthFunction);
    _state.cull(_culling != TriangleFace::None, glFace(_culling));
}

void GlesGpu::sendConstants(GlesProgram& program) {
    GlesProgram::Linked& linked = program.linked(_renderTarget != nullptr);
    sendStage(linked.vertexConstants, program.vertexConstantCount(), _vertexConstants,
              linked.vertexGeneration, linked.vertexSent);
    sendStage(linked.fragmentConstants, program.fragmentConstantCount(), _fragmentConstants,
              linked.fragmentGeneration, linked.fragmentSent);
}

// The engine sets both whole stores before every bind, mostly to what the program already has: a
// new generation is compared with what this program last received, bit for bit, and only a
// difference goes to GL.
void GlesGpu::sendStage(GLint location, int32_t registers, const Constants& constants, uint64_t& generation,
                        std::vector<float>& sent) {
    // A location below 0 means that the linked program has no such uniform, so there is nothing to
    // send.
    if (generation == constants.generation || location < 0) return;
    generation = constants.generation;
    const std::size_t floats = static_cast<std::size_t>(registers) * 4;
    // Only the registers the program uses are compared: with 10 registers, 40 floats, so a change
    // in register 12 costs no GL call. The generation was already noted above, so the next draw
    // skips even the comparison unless the store is set again.
    if (sent.size() == floats &&
        std::memcmp(sent.data(), constants.values.data(), floats * sizeof(float)) == 0)
        return;
    sent.assign(constants.values.begin(), constants.values.begin() + static_cast<std::ptrdiff_t>(floats));
    glUniform4fv(location, registers, sent.data());
}

void GlesGpu::bindSamplers(const GlesProgram& program) {
    for (int32_t n = 0; n < GpuLimits::SAMPLERS; ++n) {
        const ShaderBytecode::SamplerUse& use = program.fragment().samplers()[static_cast<size_t>(n)];
        if (!use.used) continue;
        GlesTexture* texture = _textures[static_cast<size_t>(n)];
        // GL leaves the result undefined when a texture is read while being drawn into, so the
        // draw is refused before it reaches GL.
        if (texture != nullptr && texture == _renderTarget)
            throw GpuError("texture sampled while it is the render target");
        _state.bindTexture(n, texture == nullptr ? 0 : texture->id());
        if (texture != nullptr && use.token.dimension == SamplerDimension::Texture2D)
            texture->applySampler(use.token);
    }
}

void GlesGpu::bindAttributes(const GlesProgram& program, uint16_t maxIndex) {
    for (int32_t n = 0; n < GpuLimits::VERTEX_SLOTS; ++n) {
        const VertexSlot& slot = _slots[static_cast<size_t>(n)];
        // Bit n stands for slot n: a mask of 5 reads slots 0 and 2. A slot that is not read, or
        // has no buffer, gets the default attribute state, so nothing is left over from an earlier
        // draw.
        const bool read = program.attributeMask() & (1u << n);
        if (!read || slot.buffer == nullptr) {
            _state.attribute(n, {});
            continue;
        }
        // A buffer of 4 vertices takes indices 0 to 3; index 4 throws here, before GL could read
        // past the end.
        if (maxIndex >= slot.buffer->numVertices())
            throw GpuError("index " + std::to_string(maxIndex) + " beyond the vertex buffer of slot " +
                           std::to_string(n));
        // Stride and offset are counted in 32-bit units and GL wants bytes: 5 units per vertex
        // give a stride of 20, offset 3 gives 12.
        _state.attribute(n, {true, slot.buffer->id(), static_cast<GLint>(slot.format),
                             static_cast<GLsizei>(slot.buffer->data32PerVertex() * 4),
                             static_cast<intptr_t>(slot.offset) * 4});
    }
}

Bitmap GlesGpu::readPixels() {
    const int32_t width = _renderTarget ? _renderTarget->width() : _width;
    const int32_t height = _renderTarget ? _renderTarget->height() : _height;
    // The bitmap is at least 1 by 1 even for an empty surface, and on a lost context it is
    // returned as it was made.
    Bitmap bitmap(std::max(width, 1), std::max(height, 1), true, 0);
    if (_disposed) return bitmap;
    bindTarget();
    // A waiting colour clear has to happen first, or the read would return the pixels from before
    // it.
    if (!_renderTarget) clearDeferred(false);
    std::vector<uint8_t>& rgba = _pixelScratch;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int32_t row = 0; row < height; ++row) {
        // The back buffer's first GL row is its bottom; a render target's is its top (y is flipped into it).
        const int32_t y = _renderTarget ? row : height - 1 - row;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p =
                &rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // GL delivers bytes in the order red, green, blue, alpha, and the bitmap holds alpha
            // in the top byte: 0x10, 0x20, 0x30, 0xFF become 0xFF102030.
            bitmap.pixels()[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
    }
    return bitmap;
}

} // namespace platform
