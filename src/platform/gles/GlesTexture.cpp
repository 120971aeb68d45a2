/*
 * Creates a GL 2D texture, fills its levels, sets its filter and wrap, and lets it be rendered
 * into. Bitmaps and container levels end in texImage or writeBlocks, both reached through
 * bindForUpload, which records the level in _levels; applySampler later compares those bits with
 * _allLevels to decide whether a mip filter may be used. Texture and framebuffer bindings go
 * through the GPU's GlesState, and texel conversions borrow its scratch vector. While _id is zero,
 * on a disposed GPU or after release, uploads reach no GL call and framebuffer returns 0.
 */
#include "platform/gles/GlesTexture.h"

#include <GLES2/gl2ext.h>

#include <bit>

#include "platform/Bitmap.h"
#include "platform/PlatformError.h"
#include "platform/gles/GlesGpu.h"
#include "platform/gpu/S3tcDecoder.h"

namespace platform {
namespace {

bool isPowerOfTwo(int32_t n) { return (n & (n - 1)) == 0; }

// One bit per mip level, counted by halving the longer side down to 1. For 8 x 2 the sizes 8, 4
// and 2 each add a bit to the initial 1, giving binary 1111: levels 0 to 3.
uint32_t chainBits(int32_t width, int32_t height) {
    uint32_t bits = 1;
    for (int32_t size = std::max(width, height); size > 1; size >>= 1) bits = bits << 1 | 1;
    return bits;
}

// With `mips` false the sampler's own mip setting is ignored, because GL samples a texture as
// black when its filter asks for levels that are not there.
GLint minFilter(const SamplerToken& sampler, bool mips) {
    const bool linear = sampler.filter == SamplerFilter::Linear;
    if (!mips) return linear ? GL_LINEAR : GL_NEAREST;
    if (sampler.mip == SamplerMip::Nearest)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// The cached values start at -1, which matches no GL value, so the first call gets through. The
// parameter goes to whatever texture is bound to the active unit, so the owner of `cached` must be
// bound there.
void setParameter(GLenum name, GLint value, GLint& cached) {
    if (value == cached) return;
    glTexParameteri(GL_TEXTURE_2D, name, value);
    cached = value;
}

// GL ES does not promise that a BGRA texture can be rendered into, so render targets keep RGBA.
GLenum texelOrder(const GlesGpu& gpu, TextureFormat format, bool optimizeForRenderToTexture) {
    const bool bgra = format == TextureFormat::Bgra && gpu.capabilities().bgra && !optimizeForRenderToTexture;
    return bgra ? GL_BGRA_EXT : GL_RGBA;
}

} // namespace

GlesTexture::GlesTexture(GlesGpu& gpu, int32_t width, int32_t height, TextureFormat format,
                         bool optimizeForRenderToTexture)
    : GpuTexture(gpu, width, height, format, optimizeForRenderToTexture), _gpu(gpu),
      _texelOrder(texelOrder(gpu, format, optimizeForRenderToTexture)), _allLevels(chainBits(width, height)) {
    // Leaves _id at 0, which the other methods take as "no GL texture".
    if (gpu.disposed()) return;
    glGenTextures(1, &_id);
    gpu.state().bindTexture(0, _id);
    // Gives level 0 storage with undefined contents, so the texture can be rendered into before
    // any upload. It bypasses bindForUpload, so the level does not count as uploaded. Compressed
    // formats get their storage with their data.
    if (format == TextureFormat::Bgra) texImage(0, width, height, nullptr);
}

bool GlesTexture::mipComplete() const { return (_levels & _allLevels) == _allLevels; }

void GlesTexture::applySampler(const SamplerToken& sampler) {
    // Without full NPOT support (plain GL ES 2, WebGL 1) such textures take no repeat and no mips.
    const bool fullFeatures = _gpu.capabilities().npot || (isPowerOfTwo(width()) && isPowerOfTwo(height()));
    const bool mips = sampler.mip != SamplerMip::Disabled && mipComplete() && fullFeatures;
    const GLint wrap = sampler.wrap == SamplerWrap::Repeat && fullFeatures ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    setParameter(GL_TEXTURE_MIN_FILTER, minFilter(sampler, mips), _minFilter);
    setParameter(GL_TEXTURE_MAG_FILTER, sampler.filter == SamplerFilter::Linear ? GL_LINEAR : GL_NEAREST,
                 _magFilter);
    // S and T are set together, so one cached value stands for both.
    if (wrap != _wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        _wrap = wrap;
    }
}

void GlesTexture::writeBitmap(const Bitmap& bitmap, uint32_t mipLevel) {
    // The bitmap's words 0xAARRGGBB: in a little-endian memory already the bytes B, G, R, A.
    const bool bgra = _texelOrder == GL_BGRA_EXT;
    if (bgra && std::endian::native == std::endian::little) {
        writeLevel(mipLevel, bitmap.width(), bitmap.height(), bitmap.pixels().data());
        return;
    }
    // Used for RGBA, and for BGRA on a big-endian machine. With shift 16 the pixel 0x80402010
    // becomes the bytes 40 20 10 80 (R, G, B, A); with shift 0 it becomes 10 20 40 80 (B, G, R,
    // A).
    const int32_t firstShift = bgra ? 0 : 16;
    // The vector is shared through the GPU, so its contents hold only until the next conversion.
    // That is enough here: glTexImage2D has read the texels when it returns.
    std::vector<uint8_t>& texels = _gpu.pixelScratch();
    texels.resize(bitmap.pixels().size() * 4);
    size_t at = 0;
    for (const uint32_t pixel : bitmap.pixels()) {
        texels[at++] = static_cast<uint8_t>(pixel >> firstShift);
        texels[at++] = static_cast<uint8_t>(pixel >> 8);
        texels[at++] = static_cast<uint8_t>(pixel >> (16 - firstShift));
        texels[at++] = static_cast<uint8_t>(pixel >> 24);
    }
    writeLevel(mipLevel, bitmap.width(), bitmap.height(), texels.data());
}

bool GlesTexture::bindForUpload(uint32_t mipLevel) {
    // Recorded even when there is no GL texture. The shift needs a level below 32.
    _levels |= 1u << mipLevel;
    if (_id == 0) return false;
    _gpu.state().bindTexture(0, _id);
    return true;
}

void GlesTexture::writeLevel(uint32_t mipLevel, int32_t levelWidth, int32_t levelHeight, const void* texels) {
    if (bindForUpload(mipLevel)) texImage(mipLevel, levelWidth, levelHeight, texels);
}

void GlesTexture::texImage(uint32_t mipLevel, int32_t levelWidth, int32_t levelHeight,
                           const void* texels) const {
    // GL ES 2 wants the internal format and the texel format to agree, so _texelOrder is passed
    // for both. Four bytes per texel also keep every row on GL's default unpack alignment of 4.
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(mipLevel), static_cast<GLint>(_texelOrder), levelWidth,
                 levelHeight, 0, _texelOrder, GL_UNSIGNED_BYTE, texels);
}

void GlesTexture::writeBlocks(uint32_t mipLevel, const TextureContainer::Level& level) {
    // Anything but Compressed is taken as DXT5 here, so a Bgra texture must not come this way;
    // writeContainerLevel sees to that.
    const GLenum blockFormat = format() == TextureFormat::Compressed ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT
                                                                     : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    if (bindForUpload(mipLevel))
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(mipLevel), blockFormat, level.width,
                               level.height, 0, static_cast<GLsizei>(level.data.size()), level.data.data());
}

void GlesTexture::writeCompressed(std::span<const uint8_t> data) {
    const TextureContainer container(data);
    // Checked before the first upload, so a mismatch throws with the texture and its level bits
    // unchanged.
    if (container.format() != format() || container.width() != width() || container.height() != height())
        throw GpuError("texture container of another format or size than the texture (" +
                       std::to_string(width()) + " x " + std::to_string(height()) + ")");
    for (size_t level = 0; level < container.levels().size(); ++level)
        writeContainerLevel(static_cast<uint32_t>(level), container.levels()[level]);
}

void GlesTexture::writeContainerLevel(uint32_t mipLevel, const TextureContainer::Level& level) {
    if (format() != TextureFormat::Bgra && _gpu.capabilities().s3tc) {
        writeBlocks(mipLevel, level);
        return;
    }
    // texelOrder picks GL_BGRA_EXT for the Bgra format only, so the level holds plain texels here
    // and not blocks.
    if (_texelOrder == GL_BGRA_EXT) {
        writeLevel(mipLevel, level.width, level.height, level.data.data());
        return;
    }
    std::vector<uint8_t>& rgba = _gpu.pixelScratch();
    if (format() == TextureFormat::Bgra) {
        // Copied first because the container's data is read-only; swapping bytes 0 and 2 of each
        // texel then turns B, G, R, A into R, G, B, A.
        rgba.assign(level.data.begin(), level.data.end());
        for (size_t at = 0; at < rgba.size(); at += 4) std::swap(rgba[at], rgba[at + 2]);
    } else {
        S3tcDecoder::decode(format(), level.width, level.height, level.data, rgba);
    }
    writeLevel(mipLevel, level.width, level.height, rgba.data());
}

GLuint GlesTexture::framebuffer(bool depthAndStencil) {
    if (_id == 0) return 0;
    GlesState& state = _gpu.state();
    if (_framebuffer == 0) {
        glGenFramebuffers(1, &_framebuffer);
        // The attachment calls act on the bound framebuffer, so it has to be bound before the
        // texture is attached.
        state.bindFramebuffer(_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _id, 0);
        _framebufferComplete = false;
    }
    state.bindFramebuffer(_framebuffer);
    // Made at the first call that asks for it and kept from then on, so later calls without depth
    // get the same framebuffer with the buffer still attached.
    if (depthAndStencil && _depthStencil == 0) {
        _framebufferComplete = false;
        const bool packed = _gpu.capabilities().packedDepthStencil;
        glGenRenderbuffers(1, &_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
        // Without the packed format there is a 16-bit depth buffer and no stencil attachment.
        glRenderbufferStorage(GL_RENDERBUFFER, packed ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT16,
                              width(), height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
        if (packed)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    }
    // Asked only after the attachments changed: the query may stall the GL pipeline (it does in
    // browsers), and this runs for every draw into the texture.
    if (!_framebufferComplete) {
        // When this throws, _framebufferComplete stays false, so the next call asks again.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw GpuError("texture cannot be rendered into");
        _framebufferComplete = true;
    }
    return _framebuffer;
}

void GlesTexture::release() {
    GlesState& state = _gpu.state();
    if (_framebuffer != 0) {
        // GL may hand a deleted name out again, so the state is told to forget each one before it
        // goes.
        state.forgetFramebuffer(_framebuffer);
        glDeleteFramebuffers(1, &_framebuffer);
    }
    if (_depthStencil != 0) glDeleteRenderbuffers(1, &_depthStencil);
    if (_id != 0) {
        state.forgetTexture(_id);
        glDeleteTextures(1, &_id);
    }
    // Zeroed names make a second release delete nothing, and let later uploads and framebuffer
    // calls see that the texture is gone.
    _id = _framebuffer = _depthStencil = 0;
    _framebufferComplete = false;
}

} // namespace platform
