#pragma once
// A texture as the reference interpreter samples it: a 2D image or the six faces of a cube, each
// with level 0 alone or a complete mip chain, 8 bits a channel in BGRA or RGBA order, rows from
// the top (v = 0) down. Sampling follows the GL ES 2.0 rules for the sampler token's filter,
// mip mode and wrap, with the level of detail taken from the coordinate derivatives.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gpu/ShaderBytecode.h"

using ShaderVector = std::array<double, 4>;

class ShaderVMTexture {
public:
    enum class PixelOrder { BGRA, RGBA };
    struct Level {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> pixels; // 4 bytes a pixel
    };
    using MipChain = std::vector<Level>;

    // Throws std::invalid_argument unless `levels` is level 0 alone or a complete chain down to 1x1.
    ShaderVMTexture(PixelOrder order, MipChain levels);
    // Faces in the GL order +x, -x, +y, -y, +z, -z; square and of one size.
    static ShaderVMTexture cube(PixelOrder order, std::array<MipChain, 6> faces);

    bool isCube() const { return _faces.size() == 6; }
    int32_t width() const { return _faces[0][0].width; }
    int32_t height() const { return _faces[0][0].height; }

    // `ddx` and `ddy` are the screen-space derivatives of `coord` (zero for a lone pixel).
    ShaderVector sample(const ShaderVector& coord, const ShaderVector& ddx, const ShaderVector& ddy,
                        const platform::SamplerToken& sampler) const;

private:
    struct FacePoint {
        int32_t face;
        double s, t;
    };

    ShaderVMTexture(PixelOrder order, std::vector<MipChain> faces);
    static void checkChain(const MipChain& levels);
    FacePoint project(const ShaderVector& coord) const;
    FacePoint projectOnto(int32_t face, const ShaderVector& coord) const;
    double levelOfDetail(const FacePoint& at, const FacePoint& dx, const FacePoint& dy,
                         const platform::SamplerToken& sampler) const;
    ShaderVector sampleLevel(const FacePoint& at, int32_t level, platform::SamplerFilter filter,
                             platform::SamplerWrap wrap) const;
    ShaderVector texel(const Level& level, int32_t x, int32_t y) const;

    PixelOrder _order;
    std::vector<MipChain> _faces;
};
