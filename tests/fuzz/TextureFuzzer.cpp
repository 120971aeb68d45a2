// Any bytes as a texture container: a PlatformError, or levels that halve down the chain with
// the byte count of their format, which the container writer writes back byte for byte and
// which the S3TC decoder turns into width x height RGBA pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "platform/PlatformError.h"
#include "platform/gpu/S3tcDecoder.h"
#include "platform/gpu/TextureContainer.h"

using platform::TextureContainer;
using platform::TextureFormat;

namespace {

// Counts up to the first exponent whose power of two is not below the side: 1 gives 0, 256 gives
// 8. Another side would round up, 5 to 3, so the write-back check needs exact powers of two.
uint8_t log2Of(int32_t side) {
    uint8_t log2 = 0;
    while ((1 << log2) < side) {
        ++log2;
    }
    return log2;
}

// Keeps its own expected size, starting from the container's, so each level is checked against its
// place in the chain.
void checkLevels(const TextureContainer& texture) {
    int32_t width = texture.width();
    int32_t height = texture.height();
    for (const TextureContainer::Level& level : texture.levels()) {
        fuzzCheck(level.width == width && level.height == height,
                  "a level's size is not its place in the chain");
        fuzzCheck(level.data.size() == TextureContainer::levelSize(texture.format(), width, height),
                  "a level's byte count differs from its format's");
        if (texture.format() != TextureFormat::Bgra) {
            std::vector<uint8_t> rgba;
            platform::S3tcDecoder::decode(texture.format(), width, height, level.data, rgba);
            fuzzCheck(rgba.size() == static_cast<std::size_t>(width) * height * 4,
                      "decoded pixels miss or spill");
        }
        // Each side stops at 1 on its own: 8 x 2 goes to 4 x 1, 2 x 1, 1 x 1.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    try {
        const TextureContainer texture(bytes);
        // checkLevels loops over the levels and would let an empty list pass unnoticed.
        fuzzCheck(!texture.levels().empty(), "a container without levels was read");
        checkLevels(texture);
        std::vector<std::vector<uint8_t>> levels;
        for (const TextureContainer::Level& level : texture.levels()) {
            levels.emplace_back(level.data.begin(), level.data.end());
        }
        // The writer takes the format as this raw byte, not as a TextureFormat; it is read once
        // the constructor has accepted the input.
        const uint8_t formatByte = bytes[12];
        const std::vector<uint8_t> written =
            TextureContainer::write(formatByte, log2Of(texture.width()), log2Of(texture.height()), levels);
        // Given both ends, std::equal compares the lengths too, so surplus bytes after the last
        // level would fail.
        fuzzCheck(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()),
                  "the container writes back differently");
    } catch (const platform::PlatformError&) {}
    return 0;
}
