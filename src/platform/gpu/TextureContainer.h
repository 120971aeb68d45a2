#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/GpuTypes.h"

namespace platform {

// The platform's compressed-texture container ("LXT"). Multi-byte fields are big-endian.
//
//   offset size  field
//   0      3     signature 'L' 'X' 'T'
//   3      4     marker, always 255
//   7      1     version, 1
//   8      4     length of everything after this field, in bytes
//   12     1     format byte: low seven bits the format code, top bit reserved (ignored)
//   13     1     base-2 logarithm of the width
//   14     1     base-2 logarithm of the height
//   15     1     mip level count n (1 to the full chain)
//   16     ...   n levels, largest first, each a 4-byte length and then its data
//
// Format codes and the data of one level (w × h pixels at that level):
//   0, 1   uncompressed: w·h pixels of 4 bytes B, G, R, A, rows from the top, colour already
//          multiplied by alpha
//   2, 3   block-compressed without alpha (S3TC DXT1): 8 bytes per 4 × 4 block, blocks row by row
//   4, 5   block-compressed with alpha (S3TC DXT5): 16 bytes per 4 × 4 block
// Even and odd codes of a pair mean the same data.
class TextureContainer {
public:
    static constexpr std::array<uint8_t, 3> SIGNATURE = {'L', 'X', 'T'};
    static constexpr uint32_t MARKER = 255;
    static constexpr uint8_t VERSION = 1;
    static constexpr std::size_t HEADER_SIZE = 16;
    static constexpr uint8_t CODE_BGRA = 1;
    static constexpr uint8_t CODE_DXT1 = 3;
    static constexpr uint8_t CODE_DXT5 = 5;
    // Sides beyond 2^12 exceed every texture the GPU interface makes.
    static constexpr uint8_t MAX_SIZE_LOG2 = 12;

    struct Level {
        int32_t width;
        int32_t height;
        std::span<const uint8_t> data;
    };

    // The GPU texture format of a format code: uncompressed for any code it does not know.
    static TextureFormat formatOf(uint8_t formatCode);
    // Bytes of one level of that format.
    static std::size_t levelSize(TextureFormat format, int32_t width, int32_t height);

    // Reads a whole container; anything malformed (signature, marker, version, sizes, lengths,
    // a level count beyond the chain, an unknown code) raises PlatformError saying what.
    explicit TextureContainer(std::span<const uint8_t> container);

    TextureFormat format() const { return _format; }
    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    // Views into the container given to the constructor.
    const std::vector<Level>& levels() const { return _levels; }

    // A container of the given levels (each of the size its place in the chain demands).
    static std::vector<uint8_t> write(uint8_t formatCode, uint8_t widthLog2, uint8_t heightLog2,
                                      std::span<const std::vector<uint8_t>> levels);

private:
    TextureFormat _format = TextureFormat::Bgra;
    int32_t _width = 0;
    int32_t _height = 0;
    std::vector<Level> _levels;
};

} // namespace platform
