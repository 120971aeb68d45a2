/*
 * Parses a chain of mip levels into views of the caller's bytes, and builds the same layout from
 * separate level buffers. The constructor walks the input once through a Reader, which turns short
 * input into an error, and holds each stored level length against the size levelSize computes from
 * the header. Because levels are spans and not copies, the input buffer must outlive the object.
 * The writer takes its arguments as given, so the caller has to supply levels that fit the stated
 * size and format.
 */
#include "platform/gpu/TextureContainer.h"

#include <algorithm>
#include <string>

#include "platform/PlatformError.h"

namespace platform {
namespace {

constexpr uint8_t CODE_MASK = 0x7F;
constexpr uint8_t LAST_CODE = 5;

void fail(const std::string& why) { throw PlatformError("texture container: " + why); }

// Reads big-endian fields and fails instead of running past the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    std::size_t position() const { return _position; }
    // Can't wrap below zero, because take moves the position only after its bounds check.
    std::size_t remaining() const { return _bytes.size() - _position; }

    uint8_t byte() { return take(1)[0]; }
    uint32_t u32() {
        const auto b = take(4);
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
    }
    std::span<const uint8_t> take(std::size_t count) {
        // Compared with what is left, not as position plus count, so a huge count can't overflow
        // the sum.
        if (count > remaining()) {
            fail("truncated at byte " + std::to_string(_position));
        }
        const auto taken = _bytes.subspan(_position, count);
        _position += count;
        return taken;
    }

private:
    std::span<const uint8_t> _bytes;
    std::size_t _position = 0;
};

// Most significant byte first, as u32 reads it: 16 becomes 0, 0, 0, 16.
void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Halves per level but stops at 1, so an 8 × 2 image goes 4 × 1, 2 × 1, 1 × 1.
int32_t levelSide(int32_t side, std::size_t level) { return std::max(1, side >> level); }

} // namespace

TextureFormat TextureContainer::formatOf(uint8_t formatCode) {
    switch (formatCode) {
    case 2:
    case 3: return TextureFormat::Compressed;
    case 4:
    case 5: return TextureFormat::CompressedAlpha;
    default: return TextureFormat::Bgra;
    }
}

std::size_t TextureContainer::levelSize(TextureFormat format, int32_t width, int32_t height) {
    // Rounds up to whole blocks: a side of 5 needs 2, and a side of 1 still needs 1, so the
    // smallest DXT1 level takes 8 bytes.
    const auto blocks = [](int32_t side) { return static_cast<std::size_t>((side + 3) / 4); };
    switch (format) {
    case TextureFormat::Compressed: return blocks(width) * blocks(height) * 8;
    case TextureFormat::CompressedAlpha: return blocks(width) * blocks(height) * 16;
    case TextureFormat::Bgra: break;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

TextureContainer::TextureContainer(std::span<const uint8_t> container) {
    Reader in(container);
    const auto signature = in.take(SIGNATURE.size());
    if (!std::equal(signature.begin(), signature.end(), SIGNATURE.begin()) || in.u32() != MARKER) {
        fail("not an LXT stream");
    }
    if (const uint8_t version = in.byte(); version != VERSION) {
        fail("unknown version " + std::to_string(version));
    }
    if (in.u32() != in.remaining()) {
        fail("length field does not match the data");
    }
    const uint8_t code = in.byte() & CODE_MASK;
    const uint8_t widthLog2 = in.byte();
    const uint8_t heightLog2 = in.byte();
    const uint8_t levelCount = in.byte();
    // Must be checked here, since formatOf would quietly take an unknown code as uncompressed.
    if (code > LAST_CODE) {
        fail("unknown format code " + std::to_string(code));
    }
    // Bounds the shifts that compute width and height below.
    if (widthLog2 > MAX_SIZE_LOG2 || heightLog2 > MAX_SIZE_LOG2) {
        fail("size beyond 2^" + std::to_string(MAX_SIZE_LOG2));
    }
    // The longer side sets the chain: 256 × 64 has logarithms 8 and 6, hence at most 9 levels,
    // down to 1 × 1.
    if (levelCount < 1 || levelCount > std::max(widthLog2, heightLog2) + 1) {
        fail("level count " + std::to_string(levelCount) + " outside the mip chain");
    }
    _format = formatOf(code);
    _width = 1 << widthLog2;
    _height = 1 << heightLog2;
    for (std::size_t level = 0; level < levelCount; ++level) {
        const int32_t w = levelSide(_width, level);
        const int32_t h = levelSide(_height, level);
        const uint32_t length = in.u32();
        if (length != levelSize(_format, w, h)) {
            fail("level " + std::to_string(level) + " holds " + std::to_string(length) + " bytes, expected " +
                 std::to_string(levelSize(_format, w, h)));
        }
        _levels.push_back({w, h, in.take(length)});
    }
    if (in.remaining() != 0) {
        fail("bytes after the last level");
    }
}

std::vector<uint8_t> TextureContainer::write(uint8_t formatCode, uint8_t widthLog2, uint8_t heightLog2,
                                             std::span<const std::vector<uint8_t>> levels) {
    std::vector<uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
    putU32(out, MARKER);
    out.push_back(VERSION);
    // Starts with the four bytes for format, both logarithms and level count; each level then adds
    // its 4-byte length and its data. A single uncompressed 1 × 1 level gives 4 + 4 + 4 = 12.
    std::size_t length = 4;
    for (const auto& level : levels) {
        length += 4 + level.size();
    }
    putU32(out, static_cast<uint32_t>(length));
    out.push_back(formatCode);
    out.push_back(widthLog2);
    out.push_back(heightLog2);
    out.push_back(static_cast<uint8_t>(levels.size()));
    for (const auto& level : levels) {
        putU32(out, static_cast<uint32_t>(level.size()));
        out.insert(out.end(), level.begin(), level.end());
    }
    return out;
}

} // namespace platform
