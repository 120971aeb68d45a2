/*
 * Creates the GPU texture behind a 2D texture object, fills it from a bitmap or a compressed
 * container, and rebuilds it in a new GPU context. Both upload paths go through createTexture(),
 * which reuses a handle of equal size, and then record in _kept which data they left for later.
 * recover() uses that record with the stored size and format to make an equal texture, upload the
 * data again and let the owner redraw.
 */
#include "orvik/resources/CTXTexture.h"

#include <algorithm>
#include <array>
#include <utility>

#include "orvik/CTX.h"
#include "orvik/resources/ByteReader.h"
#include "orvik/resources/ResourceError.h"
#include "platform/gpu/Gpu.h"
#include "platform/gpu/TextureContainer.h"

using platform::Bitmap;
using platform::TextureContainer;
using platform::TextureFormat;

namespace {

constexpr uint8_t FORMAT_CODE_MASK = 0x7F;
// Larger sides cannot be shifted into an int; the GPU rejects far smaller ones already.
constexpr uint8_t MAX_SIZE_LOG2 = 30;

} // namespace

CTXTexture::~CTXTexture() { disposeHandle(); }

void CTXTexture::dispose() {
    CTXManaged::dispose();
    disposeHandle();
}

// When the size matches, fmt and optimize are ignored, and _format and _optimize go on describing
// the existing handle, which recover() needs to recreate it. A new handle starts with nothing
// kept, since earlier data belonged to the old one.
void CTXTexture::createTexture(int32_t width_, int32_t height_, Format fmt, bool optimize) {
    if (texHandle != nullptr && (width != width_ || height != height_)) {
        disposeHandle();
    }
    if (texHandle == nullptr) {
        width = width_;
        height = height_;
        _format = fmt.value_or(TextureFormat::Bgra);
        _optimize = optimize;
        _kept = Kept::Nothing;
        texHandle = &requireGpuContext().createTexture(width, height, _format, _optimize);
    }
}

CTXTexture& CTXTexture::uploadBitmapData(Bitmap& data, bool generateMipmaps, Format fmt, bool optimize,
                                         bool disposeBitmap) {
    _isPremultiplied = true;
    createTexture(data.width(), data.height(), fmt, optimize);
    texHandle->uploadFromBitmap(data, 0);
    // Level 0 is an unscaled copy of the source: the texture keeps it for a new GPU context.
    _mipLevels.build(data, generateMipmaps);
    _kept = Kept::Bitmaps;
    for (std::size_t level = 1; level < _mipLevels.size(); ++level) {
        texHandle->uploadFromBitmap(_mipLevels.level(level), static_cast<uint32_t>(level));
    }
    // Only now, because both the level 0 upload and the mip build read the source.
    if (disposeBitmap) {
        data.dispose();
    }
    isUploaded = true;
    return *this;
}

CTXTexture& CTXTexture::uploadCompressed(ByteReader& data, bool bytesStay) {
    const std::size_t start = data.position();
    std::array<uint8_t, 3> signature{};
    for (uint8_t& b : signature) {
        b = data.readUnsignedByte();
    }
    const uint32_t marker = data.readUnsignedInt();
    if (signature != TextureContainer::SIGNATURE || marker != TextureContainer::MARKER) {
        throw ResourceError("Data is not a stream of the LXT compressed texture container format");
    }
    data.readUnsignedByte(); // version
    const uint32_t length = data.readUnsignedInt();
    // Only the low seven bits select the format: 0x82 gives 2.
    const auto code = static_cast<uint8_t>(data.readUnsignedByte() & FORMAT_CODE_MASK);
    const uint8_t widthLog2 = data.readUnsignedByte();
    const uint8_t heightLog2 = data.readUnsignedByte();
    // Checked before createTexture(), so a size out of range leaves the present texture in place.
    if (widthLog2 > MAX_SIZE_LOG2 || heightLog2 > MAX_SIZE_LOG2) {
        throw ResourceError("Texture container size out of range");
    }
    const TextureFormat format = TextureContainer::formatOf(code);
    isCompressedAlpha = format == TextureFormat::CompressedAlpha;
    if (code > 2) {
        isCompressed = true;
    }
    // The header stores the sides as powers of two: 9 and 8 give 512 by 256.
    createTexture(1 << widthLog2, 1 << heightLog2, format);
    // The GPU gets the container with its header, so the reader goes back to the start and stays
    // there after success. A length field of 100 gives 112 bytes, or fewer if the data ends
    // earlier.
    data.setPosition(start);
    // Exactly the container: the header's 12 bytes up to its length field, then the length.
    const auto container = data.bytes().subspan(start).first(
        std::min<std::size_t>(data.bytesAvailable(), std::size_t{12} + length));
    texHandle->uploadCompressed(container, 0);
    if (bytesStay) {
        _keptContainer = {};
        _keptView = container;
    } else {
        _keptContainer.assign(container.begin(), container.end());
        // Taken after the assign, which may move the vector's storage.
        _keptView = _keptContainer;
    }
    _kept = Kept::Container;
    isUploaded = true;
    return *this;
}

CTXTexture& CTXTexture::bindAt(int32_t sampler) {
    // The batch's quads are drawn with the texture they were given.
    ctx().batch().flush();
    requireGpuContext().setTextureAt(sampler, texHandle);
    return *this;
}

void CTXTexture::recover() {
    if (texHandle == nullptr) {
        return;
    }
    // The old handle belongs to the lost context, which stays alive until the GPU layer goes.
    disposeHandle();
    texHandle = &requireGpuContext().createTexture(width, height, _format, _optimize);
    // With Kept::Nothing neither branch runs, and only the callback below can restore the content.
    if (_kept == Kept::Bitmaps) {
        for (std::size_t level = 0; level < _mipLevels.size(); ++level) {
            texHandle->uploadFromBitmap(_mipLevels.level(level), static_cast<uint32_t>(level));
        }
    } else if (_kept == Kept::Container) {
        texHandle->uploadCompressed(_keptView, 0);
    }
    if (_onRecovered) {
        _onRecovered(*this);
    }
}

CTXTexture& CTXTexture::setOnRecovered(std::function<void(CTXTexture&)> redraw) {
    _onRecovered = std::move(redraw);
    return *this;
}

// createTexture() tests texHandle again right after this call, so it must come back null.
void CTXTexture::disposeHandle() { freeGpuObject(texHandle); }
