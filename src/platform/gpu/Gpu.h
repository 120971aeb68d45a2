#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/GpuIndexBuffer.h"
#include "platform/gpu/GpuProgram.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/GpuVertexBuffer.h"

namespace platform {

// A programmable GPU context: back buffer, render targets, textures, vertex and index buffers,
// programs from shader bytecode with their constant registers, blend, depth and culling state,
// and indexed triangle drawing.
//
// The public operations check their arguments against GpuLimits and the context's own
// resources and raise GpuError for what a GPU would reject; backends implement the do...
// hooks and see only valid calls. The context owns every resource it makes.
//
// After a device loss the context reports disposed(); its calls then draw nothing, and the
// GPU layer delivers a new context later.
class Gpu {
public:
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;
    virtual ~Gpu();

    virtual bool disposed() const = 0;
    virtual std::string driverInfo() const = 0;
    // Resources made and not yet disposed.
    std::size_t resourceCount() const { return _resources.size(); }

    void configureBackBuffer(int32_t width, int32_t height, int32_t antiAlias,
                             bool enableDepthAndStencil = true);
    // The clear values the engine does not choose (alpha, depth, stencil) default to 1, 1, 0.
    void clear(double red = 0, double green = 0, double blue = 0, double alpha = 1, double depth = 1,
               uint32_t stencil = 0);
    void present();
    // Draws into a BGRA texture of this context until setRenderToBackBuffer().
    void setRenderToTexture(GpuTexture& texture, bool enableDepthAndStencil = false, int32_t antiAlias = 0);
    void setRenderToBackBuffer();

    GpuTexture& createTexture(int32_t width, int32_t height, TextureFormat format,
                              bool optimizeForRenderToTexture = false);
    GpuVertexBuffer& createVertexBuffer(int32_t numVertices, int32_t data32PerVertex);
    GpuIndexBuffer& createIndexBuffer(int32_t numIndices);
    GpuProgram& createProgram();

    // nullptr unbinds.
    void setProgram(GpuProgram* program);
    // Sets numRegisters four-float registers from firstRegister on from data (four reals a
    // register); numRegisters -1 takes all of data, whose length must then be a multiple of 4.
    void setProgramConstantsFromVector(ProgramType type, int32_t firstRegister, std::span<const double> data,
                                       int32_t numRegisters = -1);
    void setTextureAt(int32_t sampler, GpuTexture* texture);
    // Binds attribute slot index to the floats from bufferOffset on in each vertex of buffer.
    void setVertexBufferAt(int32_t index, GpuVertexBuffer* buffer, int32_t bufferOffset = 0,
                           VertexFormat format = VertexFormat::Float4);
    void setBlendFactors(BlendFactor source, BlendFactor destination);
    void setDepthTest(bool depthMask, CompareMode passCompareMode);
    void setCulling(TriangleFace face);
    // Draws numTriangles triangles from index firstIndex on; -1 draws all remaining ones.
    void drawTriangles(GpuIndexBuffer& indexBuffer, int32_t firstIndex = 0, int32_t numTriangles = -1);

protected:
    Gpu() = default;

private:
    friend class GpuResource;
    void destroy(GpuResource& resource);
    template <class T>
    T& adopt(std::unique_ptr<T> resource);
    void checkOwn(const GpuResource& resource) const;

    virtual void doConfigureBackBuffer(int32_t width, int32_t height, int32_t antiAlias,
                                       bool enableDepthAndStencil) = 0;
    virtual void doClear(double red, double green, double blue, double alpha, double depth,
                         uint32_t stencil) = 0;
    virtual void doPresent() = 0;
    virtual void doSetRenderToTexture(GpuTexture& texture, bool enableDepthAndStencil, int32_t antiAlias) = 0;
    virtual void doSetRenderToBackBuffer() = 0;
    virtual std::unique_ptr<GpuTexture> doCreateTexture(int32_t width, int32_t height, TextureFormat format,
                                                        bool optimizeForRenderToTexture) = 0;
    virtual std::unique_ptr<GpuVertexBuffer> doCreateVertexBuffer(int32_t numVertices,
                                                                  int32_t data32PerVertex) = 0;
    virtual std::unique_ptr<GpuIndexBuffer> doCreateIndexBuffer(int32_t numIndices) = 0;
    virtual std::unique_ptr<GpuProgram> doCreateProgram() = 0;
    // Called just before the resource is destroyed by dispose().
    virtual void doDispose(GpuResource& resource) = 0;
    virtual void doSetProgram(GpuProgram* program) = 0;
    virtual void doSetProgramConstants(ProgramType type, int32_t firstRegister,
                                       std::span<const float> values) = 0;
    virtual void doSetTextureAt(int32_t sampler, GpuTexture* texture) = 0;
    virtual void doSetVertexBufferAt(int32_t index, GpuVertexBuffer* buffer, int32_t bufferOffset,
                                     VertexFormat format) = 0;
    virtual void doSetBlendFactors(BlendFactor source, BlendFactor destination) = 0;
    virtual void doSetDepthTest(bool depthMask, CompareMode passCompareMode) = 0;
    virtual void doSetCulling(TriangleFace face) = 0;
    virtual void doDrawTriangles(GpuIndexBuffer& indexBuffer, int32_t firstIndex, int32_t numTriangles) = 0;

    std::vector<std::unique_ptr<GpuResource>> _resources;
    std::vector<float> _constantScratch;
};

} // namespace platform
