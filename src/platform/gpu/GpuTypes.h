#pragma once

#include <cstdint>

namespace platform {

// Texture formats: uncompressed 32-bit BGRA (8 bits a channel) and two block-compressed ones.
enum class TextureFormat { Bgra, Compressed, CompressedAlpha };

enum class BlendFactor {
    Zero,
    One,
    SourceAlpha,
    OneMinusSourceAlpha,
    SourceColor,
    OneMinusSourceColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
    DestinationColor,
    OneMinusDestinationColor,
};

enum class CompareMode { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

// Which faces are culled; None draws both.
enum class TriangleFace { None, Front, Back, FrontAndBack };

// Vertex attribute formats: 1 to 4 floats.
enum class VertexFormat { Float1 = 1, Float2 = 2, Float3 = 3, Float4 = 4 };

enum class ProgramType { Vertex, Fragment };

// What the GPU interface accepts; beyond these a call raises GpuError.
struct GpuLimits {
    static constexpr int32_t MAX_TEXTURE_SIZE = 4096;
    static constexpr int32_t MAX_BACK_BUFFER_SIZE = 8192;
    static constexpr int32_t MAX_ANTIALIAS = 16;
    static constexpr int32_t SAMPLERS = 8;
    static constexpr int32_t VERTEX_SLOTS = 8;
    static constexpr int32_t MAX_VERTICES = 65535;
    static constexpr int32_t MAX_DATA32_PER_VERTEX = 64;
    static constexpr int32_t MAX_INDICES = 524287;
    static constexpr uint32_t MAX_INDEX_VALUE = 65535; // index buffers hold 16-bit indices
    static constexpr int32_t VERTEX_CONSTANT_REGISTERS = 128;
    static constexpr int32_t FRAGMENT_CONSTANT_REGISTERS = 28;
};

} // namespace platform
