/*
 * Each public operation validates its arguments where there is something to check and then
 * forwards to the matching do... hook, so a rejected call throws before the backend changes any
 * state. Created resources are stored in _resources and handed out as plain references;
 * GpuResource::dispose comes back through destroy to end them. Binding calls compare a resource's
 * owner with this context before passing it on.
 */
#include "platform/gpu/Gpu.h"

#include <algorithm>

#include "platform/gpu/GpuChecks.h"

namespace platform {

Gpu::~Gpu() = default;

void GpuResource::dispose() { _owner.destroy(*this); }

void Gpu::destroy(GpuResource& resource) {
    // Matches by address, in time linear in the number of live resources.
    const auto found = std::find_if(_resources.begin(), _resources.end(),
                                    [&resource](const auto& owned) { return owned.get() == &resource; });
    requireGpu(found != _resources.end(), "resource disposed twice");
    // The hook needs the complete object, so it runs before the erase, which deletes it.
    // Afterwards the reference dangles, and so does the this pointer in GpuResource::dispose,
    // which must do nothing more.
    doDispose(resource);
    _resources.erase(found);
}

// The returned reference stays valid while _resources grows, because reallocation moves the owning
// pointers and not the objects they point to.
template <class T>
T& Gpu::adopt(std::unique_ptr<T> resource) {
    T& adopted = *resource;
    _resources.push_back(std::move(resource));
    return adopted;
}

void Gpu::checkOwn(const GpuResource& resource) const {
    requireGpu(&resource.owner() == this, "resource of another GPU context");
}

void Gpu::configureBackBuffer(int32_t width, int32_t height, int32_t antiAlias, bool enableDepthAndStencil) {
    requireInRange(width, 1, GpuLimits::MAX_BACK_BUFFER_SIZE, "back buffer width");
    requireInRange(height, 1, GpuLimits::MAX_BACK_BUFFER_SIZE, "back buffer height");
    requireInRange(antiAlias, 0, GpuLimits::MAX_ANTIALIAS, "antialias");
    doConfigureBackBuffer(width, height, antiAlias, enableDepthAndStencil);
}

void Gpu::clear(double red, double green, double blue, double alpha, double depth, uint32_t stencil) {
    doClear(red, green, blue, alpha, depth, stencil);
}

void Gpu::present() { doPresent(); }

void Gpu::setRenderToTexture(GpuTexture& texture, bool enableDepthAndStencil, int32_t antiAlias) {
    checkOwn(texture);
    requireGpu(texture.format() == TextureFormat::Bgra, "render target must be a BGRA texture");
    requireInRange(antiAlias, 0, GpuLimits::MAX_ANTIALIAS, "antialias");
    doSetRenderToTexture(texture, enableDepthAndStencil, antiAlias);
}

void Gpu::setRenderToBackBuffer() { doSetRenderToBackBuffer(); }

GpuTexture& Gpu::createTexture(int32_t width, int32_t height, TextureFormat format,
                               bool optimizeForRenderToTexture) {
    requireInRange(width, 1, GpuLimits::MAX_TEXTURE_SIZE, "texture width");
    requireInRange(height, 1, GpuLimits::MAX_TEXTURE_SIZE, "texture height");
    return adopt(doCreateTexture(width, height, format, optimizeForRenderToTexture));
}

GpuVertexBuffer& Gpu::createVertexBuffer(int32_t numVertices, int32_t data32PerVertex) {
    requireInRange(numVertices, 1, GpuLimits::MAX_VERTICES, "vertex count");
    requireInRange(data32PerVertex, 1, GpuLimits::MAX_DATA32_PER_VERTEX, "floats per vertex");
    return adopt(doCreateVertexBuffer(numVertices, data32PerVertex));
}

GpuIndexBuffer& Gpu::createIndexBuffer(int32_t numIndices) {
    requireInRange(numIndices, 1, GpuLimits::MAX_INDICES, "index count");
    return adopt(doCreateIndexBuffer(numIndices));
}

GpuProgram& Gpu::createProgram() { return adopt(doCreateProgram()); }

void Gpu::setProgram(GpuProgram* program) {
    if (program) {
        checkOwn(*program);
    }
    doSetProgram(program);
}

void Gpu::setProgramConstantsFromVector(ProgramType type, int32_t firstRegister, std::span<const double> data,
                                        int32_t numRegisters) {
    // The two stages have different register counts, 128 for vertex and 28 for fragment, and both
    // range checks below depend on this one.
    const int32_t registers = type == ProgramType::Vertex ? GpuLimits::VERTEX_CONSTANT_REGISTERS
                                                          : GpuLimits::FRAGMENT_CONSTANT_REGISTERS;
    // A negative count derives the number of registers from the data: 8 values become 2 registers.
    if (numRegisters < 0) {
        requireGpu(data.size() % 4 == 0, "constant data must hold four values a register");
        // Compared as std::size_t before the cast below, so an oversized span cannot wrap to a
        // small int32_t.
        requireGpu(data.size() / 4 <= static_cast<std::size_t>(registers),
                   "more constant registers than the stage has");
        numRegisters = static_cast<int32_t>(data.size() / 4);
    }
    requireInRange(firstRegister, 0, registers, "first constant register");
    // The room left shrinks with the first register: a fragment upload from register 26 may set at
    // most 2. Starting at 28 passes the check above but leaves room only for a count of 0.
    requireInRange(numRegisters, 0, registers - firstRegister, "constant register count");
    requireGpu(data.size() >= static_cast<std::size_t>(numRegisters) * 4,
               "constant data shorter than its registers");
    // Every bind sends both whole stores: a plain loop the compiler turns into packed conversions.
    const std::size_t floats = static_cast<std::size_t>(numRegisters) * 4;
    // The hook receives the whole scratch vector, so its size must be exactly this upload's. The
    // member keeps its capacity between calls, which spares an allocation for each upload.
    _constantScratch.resize(floats);
    for (std::size_t i = 0; i < floats; ++i) {
        _constantScratch[i] = static_cast<float>(data[i]);
    }
    doSetProgramConstants(type, firstRegister, _constantScratch);
}

void Gpu::setTextureAt(int32_t sampler, GpuTexture* texture) {
    requireInRange(sampler, 0, GpuLimits::SAMPLERS - 1, "sampler");
    if (texture) {
        checkOwn(*texture);
    }
    doSetTextureAt(sampler, texture);
}

void Gpu::setVertexBufferAt(int32_t index, GpuVertexBuffer* buffer, int32_t bufferOffset,
                            VertexFormat format) {
    requireInRange(index, 0, GpuLimits::VERTEX_SLOTS - 1, "vertex attribute slot");
    if (buffer) {
        checkOwn(*buffer);
        // A format's enum value is its float count, so the attribute must end within the vertex:
        // with 8 floats per vertex, Float3 allows offsets 0 to 5. A format wider than the vertex
        // makes the upper bound negative and rejects every offset.
        requireInRange(bufferOffset, 0, buffer->data32PerVertex() - static_cast<int32_t>(format),
                       "vertex buffer offset");
    }
    doSetVertexBufferAt(index, buffer, bufferOffset, format);
}

void Gpu::setBlendFactors(BlendFactor source, BlendFactor destination) {
    doSetBlendFactors(source, destination);
}

void Gpu::setDepthTest(bool depthMask, CompareMode passCompareMode) {
    doSetDepthTest(depthMask, passCompareMode);
}

void Gpu::setCulling(TriangleFace face) { doSetCulling(face); }

void Gpu::drawTriangles(GpuIndexBuffer& indexBuffer, int32_t firstIndex, int32_t numTriangles) {
    checkOwn(indexBuffer);
    requireInRange(firstIndex, 0, indexBuffer.numIndices(), "first index");
    // Whole triangles only: 10 indices from index 2 give 8 / 3 = 2, and the last two indices are
    // not drawn.
    const int32_t available = (indexBuffer.numIndices() - firstIndex) / 3;
    if (numTriangles < 0) {
        numTriangles = available;
    }
    // Zero is accepted and still reaches the hook.
    requireInRange(numTriangles, 0, available, "triangle count");
    doDrawTriangles(indexBuffer, firstIndex, numTriangles);
}

} // namespace platform
