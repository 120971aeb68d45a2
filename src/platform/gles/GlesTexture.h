#pragma once
// A BGRA or block-compressed 2D texture of the GL backend, with the framebuffer it is drawn
// into as a render target. GL keeps filter and wrap per texture while the bytecode keeps them
// per sampler token, so the texture remembers what it has and applySampler changes only that.
// A compressed-texture container of the texture's own format and size fills its levels: blocks
// go to GL as they are where it offers S3TC, else they are decoded to RGBA first. BGRA texels
// are uploaded in their own order where GL takes them (render targets excepted), else as RGBA.

#include <GLES2/gl2.h>

#include "platform/gles/GlesObject.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/ShaderBytecode.h"
#include "platform/gpu/TextureContainer.h"

namespace platform {

class GlesGpu;

class GlesTexture final : public GpuTexture, public GlesObject {
public:
    GlesTexture(GlesGpu& gpu, int32_t width, int32_t height, TextureFormat format,
                bool optimizeForRenderToTexture);

    GLuint id() const { return _id; }
    // Level 0 through 1x1 all uploaded: only then may a mip filter be used (GL ES 2 rule).
    bool mipComplete() const;
    void applySampler(const SamplerToken& sampler);
    // The framebuffer that renders into this texture, made at first use.
    GLuint framebuffer(bool depthAndStencil);
    void release() override;

private:
    void writeBitmap(const Bitmap& bitmap, uint32_t mipLevel) override;
    void writeCompressed(std::span<const uint8_t> container) override;
    // Texels in the texture's order (_texelOrder).
    void writeLevel(uint32_t mipLevel, int32_t width, int32_t height, const void* texels);
    // The level's storage in the bound texture, filled from `texels` or left undefined (null).
    void texImage(uint32_t mipLevel, int32_t width, int32_t height, const void* texels) const;
    void writeBlocks(uint32_t mipLevel, const TextureContainer::Level& level);
    void writeContainerLevel(uint32_t mipLevel, const TextureContainer::Level& level);
    // Marks the level uploaded and binds the texture; false when there is no GL texture to fill.
    bool bindForUpload(uint32_t mipLevel);

    GlesGpu& _gpu;
    // GL_BGRA_EXT or GL_RGBA: the texture's internal format and the order of every upload.
    const GLenum _texelOrder;
    GLuint _id = 0;
    GLuint _framebuffer = 0;
    GLuint _depthStencil = 0;
    bool _framebufferComplete = false;
    uint32_t _levels = 0;    // bit per uploaded mip level
    uint32_t _allLevels = 0; // bits of the full chain
    GLint _minFilter = -1, _magFilter = -1, _wrap = -1;
};

} // namespace platform
