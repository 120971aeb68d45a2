/*
 * Keeps the state that GPU calls leave behind and logs the calls, without drawing. The overrides
 * mostly follow one pattern: they update the state, then pass record() an operation and a lambda
 * that builds the text, which runs only while text is kept. Resources made here carry a name and a
 * reference to their context, so their uploads enter the same log and counts, and the context must
 * outlive those uploads. Bindings are plain pointers that own nothing; doDispose() clears them.
 * Indexes and ranges are used as given, so they must be valid when these methods run.
 */
#include "platform/headless/RecordingGpu.h"

#include <algorithm>
#include <charconv>

#include "platform/Bitmap.h"
#include "platform/gpu/ShaderBytecode.h"

namespace platform {
namespace {

// The nameOf() overloads turn arguments into log text. The switches have no default, so a compiler
// that checks enums can point out a missing case; the "?" serves values outside the enum.
const char* nameOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Bgra: return "Bgra";
    case TextureFormat::Compressed: return "Compressed";
    case TextureFormat::CompressedAlpha: return "CompressedAlpha";
    }
    return "?";
}

const char* nameOf(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return "Zero";
    case BlendFactor::One: return "One";
    case BlendFactor::SourceAlpha: return "SourceAlpha";
    case BlendFactor::OneMinusSourceAlpha: return "OneMinusSourceAlpha";
    case BlendFactor::SourceColor: return "SourceColor";
    case BlendFactor::OneMinusSourceColor: return "OneMinusSourceColor";
    case BlendFactor::DestinationAlpha: return "DestinationAlpha";
    case BlendFactor::OneMinusDestinationAlpha: return "OneMinusDestinationAlpha";
    case BlendFactor::DestinationColor: return "DestinationColor";
    case BlendFactor::OneMinusDestinationColor: return "OneMinusDestinationColor";
    }
    return "?";
}

const char* nameOf(CompareMode mode) {
    switch (mode) {
    case CompareMode::Never: return "Never";
    case CompareMode::Less: return "Less";
    case CompareMode::Equal: return "Equal";
    case CompareMode::LessEqual: return "LessEqual";
    case CompareMode::Greater: return "Greater";
    case CompareMode::NotEqual: return "NotEqual";
    case CompareMode::GreaterEqual: return "GreaterEqual";
    case CompareMode::Always: return "Always";
    }
    return "?";
}

const char* nameOf(TriangleFace face) {
    switch (face) {
    case TriangleFace::None: return "None";
    case TriangleFace::Front: return "Front";
    case TriangleFace::Back: return "Back";
    case TriangleFace::FrontAndBack: return "FrontAndBack";
    }
    return "?";
}

const char* nameOf(ProgramType type) { return type == ProgramType::Vertex ? "Vertex" : "Fragment"; }

// Prints the enumerator's number, so the log text depends on the values that VertexFormat assigns.
std::string nameOf(VertexFormat format) { return "Float" + std::to_string(static_cast<int>(format)); }

// A resource pointer does not end up here although it converts to bool: the conversion to a base
// class pointer ranks higher, so the GpuResource overload is chosen.
const char* nameOf(bool flag) { return flag ? "true" : "false"; }

// Shortest text that reads back as the same double.
std::string nameOf(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer suffices and the error code needs no check. to_chars() writes no terminator;
    // result.ptr marks the end. 0.5 becomes "0.5" and 1.0 becomes "1".
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A null pointer reads "none", which is how an unbound program, texture or vertex buffer shows in
// the log. Recorded is not derived from GpuResource, so reaching it takes a dynamic_cast; being a
// cast to a reference, it throws std::bad_cast for a resource of another implementation.
std::string nameOf(const GpuResource* resource) {
    if (!resource) {
        return "none";
    }
    return dynamic_cast<const RecordingGpu::Recorded&>(*resource).name();
}

// The separator is empty before the first argument and a comma afterwards: operation
// "setTextureAt" with "0" and "texture#1" gives "setTextureAt(0, texture#1)".
std::string call(const std::string& operation, std::initializer_list<std::string> arguments) {
    std::string text = operation + "(";
    const char* separator = "";
    for (const std::string& argument : arguments) {
        text += separator;
        text += argument;
        separator = ", ";
    }
    return text + ")";
}

// Integers have their own function because an int passed to nameOf() would be ambiguous between
// bool and double.
std::string str(int64_t value) { return std::to_string(value); }

} // namespace

// The text is turned off before the first call can be recorded, so the list of calls stays empty
// unless it is turned on again.
std::unique_ptr<Gpu> RecordingGpu::withoutCallText() {
    auto gpu = std::make_unique<RecordingGpu>();
    gpu->setKeepCalls(false);
    return gpu;
}

// Each register takes four floats in one flat vector, so register r starts at r * 4. The vectors
// get their full size here and are only overwritten later, so setting constants allocates nothing
// in them.
RecordingGpu::RecordingGpu()
    : _vertexConstants(GpuLimits::VERTEX_CONSTANT_REGISTERS * 4, 0.0f),
      _fragmentConstants(GpuLimits::FRAGMENT_CONSTANT_REGISTERS * 4, 0.0f) {}

std::string RecordingGpu::driverInfo() const { return _disposed ? "Disposed" : "Recording"; }

// Forgets the log and the counts only. Bindings, constants and uploaded data stay, and so does the
// last id, so names remain unique across a clear.
void RecordingGpu::clearCalls() {
    _calls.clear();
    _counts.fill(0);
}

// One counter serves all kinds of resource: a texture followed by a program gives "texture#1" and
// "program#2".
std::string RecordingGpu::nextName(const char* kind) {
    return std::string(kind) + "#" + std::to_string(++_lastId);
}

const std::vector<float>& RecordingGpu::constants(ProgramType type) const {
    return type == ProgramType::Vertex ? _vertexConstants : _fragmentConstants;
}

void RecordingGpu::doConfigureBackBuffer(int32_t width, int32_t height, int32_t antiAlias,
                                         bool enableDepthAndStencil) {
    _backBuffer = {width, height, antiAlias, enableDepthAndStencil};
    // Capturing by reference is sound because record() runs the lambda before it returns, or not
    // at all.
    record(Op::ConfigureBackBuffer, [&] {
        return call("configureBackBuffer",
                    {str(width), str(height), str(antiAlias), nameOf(enableDepthAndStencil)});
    });
}

void RecordingGpu::doClear(double red, double green, double blue, double alpha, double depth,
                           uint32_t stencil) {
    _lastClear = {red, green, blue, alpha, depth, stencil};
    record(Op::Clear, [&] {
        return call("clear",
                    {nameOf(red), nameOf(green), nameOf(blue), nameOf(alpha), nameOf(depth), str(stencil)});
    });
}

void RecordingGpu::doPresent() {
    record(Op::Present, [] { return std::string("present()"); });
}

void RecordingGpu::doSetRenderToTexture(GpuTexture& texture, bool enableDepthAndStencil, int32_t antiAlias) {
    // Only the target is kept as state; the depth flag and the anti-aliasing go into the text
    // alone.
    _renderTarget = &texture;
    record(Op::SetRenderToTexture, [&] {
        return call("setRenderToTexture", {nameOf(&texture), nameOf(enableDepthAndStencil), str(antiAlias)});
    });
}

void RecordingGpu::doSetRenderToBackBuffer() {
    // Null stands for the back buffer.
    _renderTarget = nullptr;
    record(Op::SetRenderToBackBuffer, [] { return std::string("setRenderToBackBuffer()"); });
}

std::unique_ptr<GpuTexture> RecordingGpu::doCreateTexture(int32_t width, int32_t height, TextureFormat format,
                                                          bool optimizeForRenderToTexture) {
    // Built before the recording because the text needs its name. The id is used up even while no
    // text is kept, so resources get the same names in both modes.
    auto texture = std::make_unique<Texture>(*this, nextName("texture"), width, height, format,
                                             optimizeForRenderToTexture);
    record(Op::CreateTexture, [&] {
        return call("createTexture", {texture->name(), str(width), str(height), nameOf(format),
                                      nameOf(optimizeForRenderToTexture)});
    });
    return texture;
}

std::unique_ptr<GpuVertexBuffer> RecordingGpu::doCreateVertexBuffer(int32_t numVertices,
                                                                    int32_t data32PerVertex) {
    auto buffer =
        std::make_unique<VertexBuffer>(*this, nextName("vertexBuffer"), numVertices, data32PerVertex);
    record(Op::CreateVertexBuffer, [&] {
        return call("createVertexBuffer", {buffer->name(), str(numVertices), str(data32PerVertex)});
    });
    return buffer;
}

std::unique_ptr<GpuIndexBuffer> RecordingGpu::doCreateIndexBuffer(int32_t numIndices) {
    auto buffer = std::make_unique<IndexBuffer>(*this, nextName("indexBuffer"), numIndices);
    record(Op::CreateIndexBuffer, [&] {
        return call("createIndexBuffer", {buffer->name(), str(numIndices)});
    });
    return buffer;
}

std::unique_ptr<GpuProgram> RecordingGpu::doCreateProgram() {
    auto program = std::make_unique<Program>(*this, nextName("program"));
    record(Op::CreateProgram, [&] { return call("createProgram", {program->name()}); });
    return program;
}

// The resource must still be whole here, since its name is read for the log at the end. Bindings
// are compared as GpuResource pointers because they have different static types. Index buffers
// need no search: a draw receives its own, and none is kept as a binding.
void RecordingGpu::doDispose(GpuResource& resource) {
    // Bindings to the resource end with it.
    if (_renderTarget && static_cast<GpuResource*>(_renderTarget) == &resource) {
        _renderTarget = nullptr;
    }
    if (_program && static_cast<GpuResource*>(_program) == &resource) {
        _program = nullptr;
    }
    // Looks through all samplers without stopping at a match, as one texture may be bound to
    // several.
    for (GpuTexture*& texture : _textures) {
        if (texture && static_cast<GpuResource*>(texture) == &resource) {
            texture = nullptr;
        }
    }
    for (VertexSlot& slot : _vertexSlots) {
        if (slot.buffer && static_cast<GpuResource*>(slot.buffer) == &resource) {
            // Resets the offset and the format along with the buffer, so the slot looks as if it
            // had not been set.
            slot = VertexSlot{};
        }
    }
    record(Op::Dispose, [&] { return call("dispose", {nameOf(&resource)}); });
}

void RecordingGpu::doSetProgram(GpuProgram* program) {
    _program = program;
    record(Op::SetProgram, [&] { return call("setProgram", {nameOf(program)}); });
}

void RecordingGpu::doSetProgramConstants(ProgramType type, int32_t firstRegister,
                                         std::span<const float> values) {
    std::vector<float>& constants = type == ProgramType::Vertex ? _vertexConstants : _fragmentConstants;
    // The range must fit into the stage's registers. For example, firstRegister 2 with 8 values
    // fills floats 8 to 15, which are registers 2 and 3.
    std::copy(values.begin(), values.end(), constants.begin() + firstRegister * 4);
    record(Op::SetProgramConstants, [&] {
        // Logs the number of registers, not the values; those are read through constants(). The
        // example above ends in "2, 2".
        return call("setProgramConstantsFromVector",
                    {nameOf(type), str(firstRegister), str(static_cast<int64_t>(values.size() / 4))});
    });
}

void RecordingGpu::doSetTextureAt(int32_t sampler, GpuTexture* texture) {
    // A null texture empties the sampler and is logged as "none".
    _textures[static_cast<std::size_t>(sampler)] = texture;
    record(Op::SetTextureAt, [&] { return call("setTextureAt", {str(sampler), nameOf(texture)}); });
}

void RecordingGpu::doSetVertexBufferAt(int32_t index, GpuVertexBuffer* buffer, int32_t bufferOffset,
                                       VertexFormat format) {
    // Replaces the whole slot. With a null buffer the given offset and format are still stored,
    // unlike after a dispose.
    _vertexSlots[static_cast<std::size_t>(index)] = {buffer, bufferOffset, format};
    record(Op::SetVertexBufferAt, [&] {
        return call("setVertexBufferAt", {str(index), nameOf(buffer), str(bufferOffset), nameOf(format)});
    });
}

// The state holds only the latest pair; earlier ones can be followed in the log, as
// "setBlendFactors(SourceAlpha, OneMinusSourceAlpha)".
void RecordingGpu::doSetBlendFactors(BlendFactor source, BlendFactor destination) {
    _blend = {source, destination};
    record(Op::SetBlendFactors, [&] {
        return call("setBlendFactors", {nameOf(source), nameOf(destination)});
    });
}

void RecordingGpu::doSetDepthTest(bool depthMask, CompareMode passCompareMode) {
    _depthTest = {depthMask, passCompareMode};
    record(Op::SetDepthTest, [&] {
        return call("setDepthTest", {nameOf(depthMask), nameOf(passCompareMode)});
    });
}

void RecordingGpu::doSetCulling(TriangleFace face) {
    _culling = face;
    record(Op::SetCulling, [&] { return call("setCulling", {nameOf(face)}); });
}

void RecordingGpu::doDrawTriangles(GpuIndexBuffer& indexBuffer, int32_t firstIndex, int32_t numTriangles) {
    record(Op::DrawTriangles, [&] {
        return call("drawTriangles", {nameOf(&indexBuffer), str(firstIndex), str(numTriangles)});
    });
    // Runs after the recording, so the observer finds this draw already in the count and the log.
    // The test is needed because calling an empty std::function throws.
    if (_drawObserver) {
        _drawObserver(indexBuffer, firstIndex, numTriangles);
    }
}

// Both bases receive the context: GpuTexture for the interface, Recorded for logging the uploads.
// No levels exist yet, so level() gives an empty list until a bitmap is written.
RecordingGpu::Texture::Texture(RecordingGpu& gpu, std::string name, int32_t width, int32_t height,
                               TextureFormat format, bool optimizeForRenderToTexture)
    : GpuTexture(gpu, width, height, format, optimizeForRenderToTexture), Recorded(gpu, std::move(name)) {}

// The empty list is static because the result is a reference and must outlive the call. A level
// that was passed over by a higher upload is empty as well.
const std::vector<uint32_t>& RecordingGpu::Texture::level(uint32_t mipLevel) const {
    static const std::vector<uint32_t> none;
    return mipLevel < _levels.size() ? _levels[mipLevel] : none;
}

// Levels may arrive in any order: writing level 2 first makes three levels, with 0 and 1 empty.
// Growing the list can move its elements, so a reference from level() must not be held across an
// upload.
void RecordingGpu::Texture::writeBitmap(const Bitmap& bitmap, uint32_t mipLevel) {
    if (_levels.size() <= mipLevel) {
        _levels.resize(mipLevel + 1);
    }
    // Replaces the level's earlier pixels and reuses their memory when it is large enough, so
    // repeated uploads of one size need no new allocation here.
    _levels[mipLevel].assign(bitmap.pixels().begin(), bitmap.pixels().end());
    _gpu.record(Op::UploadTextureLevel, [&] {
        return call(_name + ".uploadFromBitmap",
                    {str(mipLevel), str(bitmap.width()) + "x" + str(bitmap.height())});
    });
}

// Keeps the bytes as given, without decoding them, in place of the previous container. Levels
// written from bitmaps are left alone.
void RecordingGpu::Texture::writeCompressed(std::span<const uint8_t> container) {
    _compressed.assign(container.begin(), container.end());
    _gpu.record(Op::UploadCompressed, [&] {
        return call(_name + ".uploadCompressed", {str(static_cast<int64_t>(container.size()))});
    });
}

// Both factors are widened before the multiplication, so the product is not computed in 32 bits.
// The data has its full size from the start, and writeVertices() relies on that.
RecordingGpu::VertexBuffer::VertexBuffer(RecordingGpu& gpu, std::string name, int32_t numVertices,
                                         int32_t data32PerVertex)
    : GpuVertexBuffer(gpu, numVertices, data32PerVertex), Recorded(gpu, std::move(name)),
      _data(static_cast<std::size_t>(numVertices) * static_cast<std::size_t>(data32PerVertex), 0.0f) {}

// startVertex counts vertices, so it is scaled to floats: with 8 floats per vertex, startVertex 2
// begins at float 16, and 24 values are logged as "(2, 3)", three vertices from the third on. The
// values must fit into the buffer.
void RecordingGpu::VertexBuffer::writeVertices(std::span<const float> values, int32_t startVertex) {
    std::copy(values.begin(), values.end(), _data.begin() + startVertex * data32PerVertex());
    _gpu.record(Op::UploadVertices, [&] {
        return call(_name + ".uploadFromVector",
                    {str(startVertex), str(static_cast<int64_t>(values.size()) / data32PerVertex())});
    });
}

RecordingGpu::IndexBuffer::IndexBuffer(RecordingGpu& gpu, std::string name, int32_t numIndices)
    : GpuIndexBuffer(gpu, numIndices), Recorded(gpu, std::move(name)),
      _indices(static_cast<std::size_t>(numIndices), 0) {}

// startOffset counts indices, so unlike a start vertex it needs no scaling. The log uses the same
// operation name as for vertices; the resource's name in front and the separate Op tell them
// apart.
void RecordingGpu::IndexBuffer::writeIndices(std::span<const uint16_t> indices, int32_t startOffset) {
    std::copy(indices.begin(), indices.end(), _indices.begin() + startOffset);
    _gpu.record(Op::UploadIndices, [&] {
        return call(_name + ".uploadFromVector",
                    {str(startOffset), str(static_cast<int64_t>(indices.size()))});
    });
}

RecordingGpu::Program::Program(RecordingGpu& gpu, std::string name)
    : GpuProgram(gpu), Recorded(gpu, std::move(name)) {}

void RecordingGpu::Program::upload(std::span<const uint8_t> vertexProgram,
                                   std::span<const uint8_t> fragmentProgram) {
    // Checked as the GL backend checks it, so that tests on this GPU catch malformed bytecode too.
    const ShaderBytecode vertex(vertexProgram, ShaderStage::Vertex);
    // Both stages are decoded before either is stored. If one of them throws, the program keeps
    // its previous bytecode and the upload is neither counted nor logged.
    const ShaderBytecode fragment(fragmentProgram, ShaderStage::Fragment);
    _vertexProgram.assign(vertexProgram.begin(), vertexProgram.end());
    _fragmentProgram.assign(fragmentProgram.begin(), fragmentProgram.end());
    // The text gives the two sizes in bytes, the vertex program first.
    _gpu.record(Op::UploadProgram, [&] {
        return call(_name + ".upload", {str(static_cast<int64_t>(vertexProgram.size())),
                                        str(static_cast<int64_t>(fragmentProgram.size()))});
    });
}

} // namespace platform
