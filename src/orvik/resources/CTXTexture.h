#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "orvik/resources/CTXManaged.h"
#include "platform/Bitmap.h"
#include "platform/MipChain.h"
#include "platform/gpu/GpuTypes.h"

class ByteReader;
namespace platform {
class GpuTexture;
}

// The engine's 2D texture: made at a size, filled from a bitmap (optionally with a generated mip
// chain) or from a compressed-texture container (platform/gpu/TextureContainer.h), bound to a
// sampler slot, or rendered into.
//
// For the recovery after a lost GPU context the texture keeps what it uploaded last: the images
// of its bitmap upload (the mip scratch images, level 0 a copy of the source) or the bytes of its
// container. A texture that was only created comes back empty; its owner draws into it again.
class CTXTexture : public CTXManaged {
public:
    using Format = std::optional<platform::TextureFormat>;

    CTXTexture() = default;
    // Frees the GPU texture.
    ~CTXTexture() override;

    // Of the GPU texture last created.
    int32_t width = 0;
    int32_t height = 0;
    platform::GpuTexture* texHandle = nullptr;
    // A compressed upload with a format code above 2 happened.
    bool isCompressed = false;
    // The last compressed upload carried alpha.
    bool isCompressedAlpha = false;
    bool isUploaded = false;

    // Makes sure a GPU texture of this size exists; one of the same size is reused whatever the
    // format. A format left out means BGRA; optimize hints that it will be rendered into.
    void createTexture(int32_t width, int32_t height, Format fmt = std::nullopt, bool optimize = false);
    // Counts as premultiplied colour from now on. The source belongs to the caller unless
    // disposeBitmap hands it over to be released.
    CTXTexture& uploadBitmapData(platform::Bitmap& data, bool generateMipmaps = false,
                                 Format fmt = std::nullopt, bool optimize = false,
                                 bool disposeBitmap = false);
    // Reads the container header from the current read position; throws ResourceError when the
    // data is not a container stream, leaving the position after the bytes read. With bytesStay
    // the bytes outlive the texture (a file embedded in the program): it keeps a view of them for
    // a new GPU context instead of a copy.
    CTXTexture& uploadCompressed(ByteReader& data, bool bytesStay = false);
    // Binds texHandle (none if never created) to the sampler slot.
    CTXTexture& bindAt(int32_t sampler = 0);
    bool isPremultiplied() const { return _isPremultiplied; }
    // Leaves the registry and frees the GPU texture; texHandle is none afterwards.
    void dispose() override;
    // Runs after the texture came back in a new GPU context, for owners of what was drawn into it.
    CTXTexture& setOnRecovered(std::function<void(CTXTexture&)> redraw);

protected:
    void recover() override;

private:
    enum class Kept { Nothing, Bitmaps, Container };

    bool _isPremultiplied = false;
    // Reused by later uploads of the same size and transparency.
    platform::MipChain _mipLevels;

    platform::TextureFormat _format = platform::TextureFormat::Bgra;
    bool _optimize = false;
    Kept _kept = Kept::Nothing;
    std::vector<uint8_t> _keptContainer;
    // The container a new context gets: _keptContainer or bytes that stay.
    std::span<const uint8_t> _keptView;
    std::function<void(CTXTexture&)> _onRecovered;

    void disposeHandle();
};
