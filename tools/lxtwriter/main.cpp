// lxtwriter <image.png> <texture.lxt> [bgra|dxt1|dxt5]
// Writes an image as a texture container (platform/gpu/TextureContainer.h) with its full mip chain,
// made as a texture makes it at run time (platform/MipChain.h), uncompressed (the default) or
// block-compressed. The build bakes the game's images so.
#include <bit>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "lxtwriter/S3tcEncoder.h"
#include "platform/Bitmap.h"
#include "platform/BitmapDecoder.h"
#include "platform/MipChain.h"
#include "platform/gpu/TextureContainer.h"

namespace {

using platform::Bitmap;
using platform::TextureContainer;
using platform::TextureFormat;

// Ties a kind's name on the command line to the code stored in the container; the texture format
// is later derived from that code.
struct Kind {
    const char* name;
    uint8_t code;
};
constexpr Kind KINDS[] = {{"bgra", TextureContainer::CODE_BGRA},
                          {"dxt1", TextureContainer::CODE_DXT1},
                          {"dxt5", TextureContainer::CODE_DXT5}};

// Gives the bytes of one mip level. Block formats go to the encoder, which refuses Bgra, so that
// format has to be handled here.
std::vector<uint8_t> levelBytes(TextureFormat format, const Bitmap& level) {
    if (format != TextureFormat::Bgra) {
        return platform::S3tcEncoder::encode(format, level);
    }
    // Pixels are 0xAARRGGBB words: in little-endian memory B, G, R, A.
    std::vector<uint8_t> bytes;
    // Shifting makes the byte order independent of the host: 0x80FF4020 is written as 20 40 FF 80.
    for (const uint32_t pixel : level.pixels()) {
        for (const int shift : {0, 8, 16, 24}) {
            bytes.push_back(static_cast<uint8_t>(pixel >> shift));
        }
    }
    return bytes;
}

// Returns the process's exit status. Problems with the size or the output file are reported here,
// while exceptions pass through to main.
int write(const std::string& input, const std::string& output, const Kind& kind) {
    std::ifstream in(input, std::ios::binary);
    const std::vector<uint8_t> encoded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Bitmap image = platform::BitmapDecoder::decode(encoded);
    const auto width = static_cast<uint32_t>(image.width());
    const auto height = static_cast<uint32_t>(image.height());
    // Zero has no single set bit, so an empty side is refused here too. For a power of two, the
    // bit width less one is its base-2 logarithm: 4096 has 13 bits and gives 12.
    if (!std::has_single_bit(width) || !std::has_single_bit(height) ||
        std::bit_width(std::max(width, height)) - 1 > TextureContainer::MAX_SIZE_LOG2) {
        std::cerr << input << ": " << width << " x " << height << " is no power-of-two size up to 4096\n";
        return 1;
    }
    const TextureFormat format = TextureContainer::formatOf(kind.code);
    platform::MipChain chain;
    chain.build(image, true);
    std::vector<std::vector<uint8_t>> levels;
    // The levels are collected in the chain's order, all in the one format.
    for (std::size_t level = 0; level < chain.size(); ++level) {
        levels.push_back(levelBytes(format, chain.level(level)));
    }
    // Counting trailing zeros yields the logarithm only because both sides passed the power-of-two
    // check: 256 gives 8, but 12 would give 2.
    const auto bytes = TextureContainer::write(kind.code, static_cast<uint8_t>(std::countr_zero(width)),
                                               static_cast<uint8_t>(std::countr_zero(height)), levels);
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a failure at that point still shows in the test
    // below. Left to the destructor, it would go unnoticed.
    out.close();
    if (!out) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: lxtwriter <image.png> <texture.lxt> [bgra|dxt1|dxt5]\n";
        return 2;
    }
    const std::string kindName = argc == 4 ? argv[3] : "bgra";
    for (const Kind& kind : KINDS) {
        // Names must match exactly, including case. The kind is settled before any file is opened,
        // so an unknown one leaves the output untouched.
        if (kindName == kind.name) {
            try {
                // Returning from inside the loop means that reaching its end can only mean that no
                // kind matched.
                return write(argv[1], argv[2], kind);
            } catch (const std::exception& error) {
                std::cerr << argv[1] << ": " << error.what() << '\n';
                return 1;
            }
        }
    }
    std::cerr << "unknown kind " << kindName << ": bgra, dxt1 or dxt5\n";
    return 2;
}
