#pragma once
// GlesGpu implements the GPU interface (platform/gpu/Gpu.h) over OpenGL ES 2.0-level calls and
// GLSL ES 1.00, so the same code can serve WebGL 1. It works on the GL ES context that is
// current when it is made (the host makes it, e.g. through SDL) and draws into that context's
// default framebuffer as the back buffer; `swapBuffers` shows it.
//
// Programs are translated from bytecode (GlslTranslator); constants live in the context, as the
// bytecode expects, and reach a GL program only when they changed since it last got them.
// Sampler state from the bytecode's sampler tokens is applied to the bound textures at draw
// time. While rendering into a texture, y and the winding are flipped so that the target shows
// upright when drawn with v = 0 at its top edge. Block-compressed textures go to GL as S3TC
// blocks where the driver offers the extension, else decoded to RGBA at upload (S3tcDecoder).
//
// It starts from GL's initial state without forcing it, and leaves the context in that state when
// it goes (or loses its context on purpose), for the next backend on the same context.
//
// Limitations: the back buffer's size, multisampling, depth and stencil are the host surface's
// (configure only sets the viewport); render targets are not multisampled; mip filters need
// the complete chain; cube samplers read (0, 0, 0, 1), as the interface has 2D textures only.
// Dependencies: GLESv2 (Mesa), stb_image_write for PNG files.

#include <GLES2/gl2.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DebugOverlay.h"
#include "platform/gles/GlesOverlayRenderer.h"
#include "platform/gles/GlesProgramLimits.h"
#include "platform/gles/GlesState.h"
#include "platform/gpu/Gpu.h"

namespace platform {

class GlesTexture;
class GlesProgram;
class GlesVertexBuffer;
class GlesIndexBuffer;
class GlesObject;

class GlesGpu final : public Gpu {
public:
    struct Capabilities {
        bool s3tc = false; // DXT1 and DXT5 uploads as blocks
        bool bgra = false; // BGRA texels uploaded in their own order
        bool npot = false; // repeat and mip levels on any texture size
        bool packedDepthStencil = false;
    };

    // How texels reach GL: S3TC blocks and BGRA texels as they are where the driver takes them,
    // or always converted to RGBA at upload (as on a GPU or in a browser without the extensions).
    enum class TextureUpload { WhereOffered, AlwaysConvert };

    // `overlay` (may be null) is drawn above the image at every present.
    explicit GlesGpu(std::function<void()> swapBuffers, const DebugOverlay* overlay = nullptr,
                     TextureUpload textureUpload = TextureUpload::WhereOffered);
    ~GlesGpu() override;

    bool disposed() const override { return _disposed; }
    std::string driverInfo() const override;

    // Device loss on purpose: every GL object is freed and the context reports disposed from
    // now on. A host recreates by making a new GlesGpu and providing it through its GpuLayer.
    void loseContext();

    // The pixels of the back buffer, or of the render target while rendering into a texture,
    // rows from the top.
    Bitmap readPixels();
    // GL state calls made so far (redundant ones are skipped and not counted).
    int64_t stateCalls() const { return _state.calls(); }
    // Times the debug overlays' vertices went to GL: only when they changed.
    int64_t overlayUploads() const { return _overlayRenderer.uploads(); }

    const Capabilities& capabilities() const { return _capabilities; }
    // What a program may use: the context's own figures, unless held to smaller ones.
    const GlesProgramLimits& programLimits() const { return _programLimits; }
    // Holds programs to smaller limits than the context's (never larger), as a phone's GPU would:
    // ES2_MINIMUM makes any driver refuse what some phone might.
    void holdProgramsTo(const GlesProgramLimits& limits) { _programLimits = _programLimits.within(limits); }
    GlesState& state() { return _state; }
    // Scratch for pixel conversions, kept so that uploads allocate once.
    std::vector<uint8_t>& pixelScratch() { return _pixelScratch; }

private:
    struct VertexSlot {
        GlesVertexBuffer* buffer = nullptr;
        int32_t offset = 0;
        VertexFormat format = VertexFormat::Float4;
    };
    struct Constants {
        std::vector<float> values;
        uint64_t generation = 1;
    };
    // A clear of the back buffer that waits: its colour for the first draw into the back buffer,
    // the present or a read, its depth and stencil for the first draw that tests depth.
    struct DeferredClear {
        bool colour = false;
        bool depth = false;
        std::array<GLfloat, 5> values{};
        GLint stencil = 0;
    };

    void doConfigureBackBuffer(int32_t width, int32_t height, int32_t antiAlias,
                               bool enableDepthAndStencil) override;
    void doClear(double red, double green, double blue, double alpha, double depth,
                 uint32_t stencil) override;
    void doPresent() override;
    void doSetRenderToTexture(GpuTexture& texture, bool enableDepthAndStencil, int32_t antiAlias) override;
    void doSetRenderToBackBuffer() override;
    std::unique_ptr<GpuTexture> doCreateTexture(int32_t width, int32_t height, TextureFormat format,
                                                bool optimizeForRenderToTexture) override;
    std::unique_ptr<GpuVertexBuffer> doCreateVertexBuffer(int32_t numVertices,
                                                          int32_t data32PerVertex) override;
    std::unique_ptr<GpuIndexBuffer> doCreateIndexBuffer(int32_t numIndices) override;
    std::unique_ptr<GpuProgram> doCreateProgram() override;
    void doDispose(GpuResource& resource) override;
    void doSetProgram(GpuProgram* program) override;
    void doSetProgramConstants(ProgramType type, int32_t firstRegister,
                               std::span<const float> values) override;
    void doSetTextureAt(int32_t sampler, GpuTexture* texture) override;
    void doSetVertexBufferAt(int32_t index, GpuVertexBuffer* buffer, int32_t bufferOffset,
                             VertexFormat format) override;
    void doSetBlendFactors(BlendFactor source, BlendFactor destination) override;
    void doSetDepthTest(bool depthMask, CompareMode passCompareMode) override;
    void doSetCulling(TriangleFace face) override;
    void doDrawTriangles(GpuIndexBuffer& indexBuffer, int32_t firstIndex, int32_t numTriangles) override;

    void readCapabilities(TextureUpload textureUpload);
    void releaseAll();
    void bindTarget();
    void prepareDraw(GlesIndexBuffer& indexBuffer, int32_t firstIndex, int32_t count);
    void clearDeferred(bool depthToo);
    void sendConstants(GlesProgram& program);
    static void sendStage(GLint location, int32_t registers, const Constants& constants, uint64_t& generation,
                          std::vector<float>& sent);
    void bindSamplers(const GlesProgram& program);
    void bindAttributes(const GlesProgram& program, uint16_t maxIndex);

    template <class T>
    std::unique_ptr<T> track(std::unique_ptr<T> object);

    std::function<void()> _swapBuffers;
    const DebugOverlay* _overlay;
    std::vector<GlesObject*> _objects;
    std::vector<uint8_t> _pixelScratch;
    Capabilities _capabilities;
    GlesProgramLimits _programLimits;
    GlesState _state;
    GlesOverlayRenderer _overlayRenderer{_state};
    bool _disposed = false;

    int32_t _width = 0, _height = 0;
    GlesTexture* _renderTarget = nullptr;
    bool _targetDepthAndStencil = false;
    DeferredClear _deferredClear;
    GlesProgram* _program = nullptr;
    Constants _vertexConstants, _fragmentConstants;
    std::array<GlesTexture*, GpuLimits::SAMPLERS> _textures{};
    std::array<VertexSlot, GpuLimits::VERTEX_SLOTS> _slots{};
    GLenum _blendSource = GL_ONE, _blendDestination = GL_ZERO;
    bool _depthWrite = true;
    GLenum _depthFunction = GL_LESS;
    TriangleFace _culling = TriangleFace::None;
};

} // namespace platform
