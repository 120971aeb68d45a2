#pragma once

// RecordingGpu implements the GPU interface (platform/gpu/Gpu.h) for tests and benchmarks: it keeps
// every call, as one line of text each and as a count per operation, and the state the calls
// leave (bindings, constants, uploaded data), and draws nothing. Program uploads decode their
// bytecode and reject what does not parse, as a real backend does. Turning the text off
// (setKeepCalls(false)) leaves only the counts and the state, so a warmed-up frame allocates
// nothing. Dependencies: none.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/Gpu.h"

namespace platform {

class RecordingGpu final : public Gpu {
public:
    enum class Op {
        ConfigureBackBuffer,
        Clear,
        Present,
        SetRenderToTexture,
        SetRenderToBackBuffer,
        CreateTexture,
        CreateVertexBuffer,
        CreateIndexBuffer,
        CreateProgram,
        Dispose,
        SetProgram,
        SetProgramConstants,
        SetTextureAt,
        SetVertexBufferAt,
        SetBlendFactors,
        SetDepthTest,
        SetCulling,
        DrawTriangles,
        UploadTextureLevel,
        UploadCompressed,
        UploadVertices,
        UploadIndices,
        UploadProgram,
        Count,
    };

    class Recorded;
    class Texture;
    class VertexBuffer;
    class IndexBuffer;
    class Program;

    struct BackBuffer {
        int32_t width = 0;
        int32_t height = 0;
        int32_t antiAlias = 0;
        bool enableDepthAndStencil = false;
    };
    struct ClearValues {
        double red = 0;
        double green = 0;
        double blue = 0;
        double alpha = 0;
        double depth = 0;
        uint32_t stencil = 0;
    };
    struct VertexSlot {
        GpuVertexBuffer* buffer = nullptr;
        int32_t bufferOffset = 0;
        VertexFormat format = VertexFormat::Float4;
    };
    struct Blend {
        BlendFactor source = BlendFactor::One;
        BlendFactor destination = BlendFactor::Zero;
    };
    struct DepthTest {
        bool depthMask = true;
        CompareMode passCompareMode = CompareMode::Less;
    };

    RecordingGpu();
    // A recording GPU that keeps counts and state but no call text, for long runs.
    static std::unique_ptr<Gpu> withoutCallText();

    bool disposed() const override { return _disposed; }
    std::string driverInfo() const override;
    // Device loss: from now on the context reports itself disposed (it still records).
    void loseDevice() { _disposed = true; }

    // Called at every draw, once it is recorded, with its range of triangles; the state below is
    // the draw's. For tests that look at what a frame draws.
    using DrawObserver =
        std::function<void(GpuIndexBuffer& indexBuffer, int32_t firstIndex, int32_t numTriangles)>;
    void setDrawObserver(DrawObserver observer) { _drawObserver = std::move(observer); }

    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls();
    void setKeepCalls(bool keep) { _keepCalls = keep; }
    // Calls of one operation since the last clearCalls(), kept whether or not the text is.
    int64_t count(Op op) const { return _counts[static_cast<std::size_t>(op)]; }

    const BackBuffer& backBuffer() const { return _backBuffer; }
    const ClearValues& lastClear() const { return _lastClear; }
    GpuTexture* renderTarget() const { return _renderTarget; }
    GpuProgram* program() const { return _program; }
    GpuTexture* texture(int32_t sampler) const { return _textures.at(static_cast<std::size_t>(sampler)); }
    const VertexSlot& vertexSlot(int32_t index) const {
        return _vertexSlots.at(static_cast<std::size_t>(index));
    }
    // All registers of a stage, four floats each.
    const std::vector<float>& constants(ProgramType type) const;
    const Blend& blend() const { return _blend; }
    const DepthTest& depthTest() const { return _depthTest; }
    TriangleFace culling() const { return _culling; }

private:
    friend class Texture;
    friend class VertexBuffer;
    friend class IndexBuffer;
    friend class Program;

    // describe() builds the call's text; it only runs while the text is kept.
    template <class Describe>
    void record(Op op, Describe&& describe) {
        ++_counts[static_cast<std::size_t>(op)];
        if (_keepCalls) {
            _calls.push_back(describe());
        }
    }
    std::string nextName(const char* kind);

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

    bool _disposed = false;
    bool _keepCalls = true;
    DrawObserver _drawObserver;
    std::vector<std::string> _calls;
    std::array<int64_t, static_cast<std::size_t>(Op::Count)> _counts{};
    int32_t _lastId = 0;

    BackBuffer _backBuffer;
    ClearValues _lastClear;
    GpuTexture* _renderTarget = nullptr;
    GpuProgram* _program = nullptr;
    std::array<GpuTexture*, GpuLimits::SAMPLERS> _textures{};
    std::array<VertexSlot, GpuLimits::VERTEX_SLOTS> _vertexSlots{};
    std::vector<float> _vertexConstants;
    std::vector<float> _fragmentConstants;
    Blend _blend;
    DepthTest _depthTest;
    TriangleFace _culling = TriangleFace::None;
};

// What every recorded resource carries: the context that records its calls, and a name
// ("texture#1") that the call texts use. The resources also keep what was uploaded into them.
class RecordingGpu::Recorded {
public:
    const std::string& name() const { return _name; }

protected:
    Recorded(RecordingGpu& gpu, std::string name) : _gpu(gpu), _name(std::move(name)) {}
    ~Recorded() = default;

    RecordingGpu& _gpu;
    std::string _name;
};

class RecordingGpu::Texture final : public GpuTexture, public Recorded {
public:
    Texture(RecordingGpu& gpu, std::string name, int32_t width, int32_t height, TextureFormat format,
            bool optimizeForRenderToTexture);
    // The pixels of a mip level as uploaded (premultiplied 0xAARRGGBB); empty if never uploaded.
    const std::vector<uint32_t>& level(uint32_t mipLevel) const;
    const std::vector<uint8_t>& compressedData() const { return _compressed; }

private:
    void writeBitmap(const Bitmap& bitmap, uint32_t mipLevel) override;
    void writeCompressed(std::span<const uint8_t> container) override;

    std::vector<std::vector<uint32_t>> _levels;
    std::vector<uint8_t> _compressed;
};

class RecordingGpu::VertexBuffer final : public GpuVertexBuffer, public Recorded {
public:
    VertexBuffer(RecordingGpu& gpu, std::string name, int32_t numVertices, int32_t data32PerVertex);
    // Every float of the buffer, numVertices × data32PerVertex, 0 where nothing was uploaded.
    const std::vector<float>& data() const { return _data; }

private:
    void writeVertices(std::span<const float> values, int32_t startVertex) override;

    std::vector<float> _data;
};

class RecordingGpu::IndexBuffer final : public GpuIndexBuffer, public Recorded {
public:
    IndexBuffer(RecordingGpu& gpu, std::string name, int32_t numIndices);
    const std::vector<uint16_t>& indices() const { return _indices; }

private:
    void writeIndices(std::span<const uint16_t> indices, int32_t startOffset) override;

    std::vector<uint16_t> _indices;
};

class RecordingGpu::Program final : public GpuProgram, public Recorded {
public:
    Program(RecordingGpu& gpu, std::string name);
    const std::vector<uint8_t>& vertexProgram() const { return _vertexProgram; }
    const std::vector<uint8_t>& fragmentProgram() const { return _fragmentProgram; }
    void upload(std::span<const uint8_t> vertexProgram, std::span<const uint8_t> fragmentProgram) override;

private:
    std::vector<uint8_t> _vertexProgram;
    std::vector<uint8_t> _fragmentProgram;
};

} // namespace platform
