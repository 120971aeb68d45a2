/*
 * Checks mip chains when a texture is built, then turns a coordinate and its two derivatives into
 * one filtered colour. sample leads the way: it projects the coordinate and its two neighbours
 * onto one face, takes a level of detail from their distances, picks one or two levels and lets
 * sampleLevel blend texels there. A plain image takes the same path as face 0. The later steps
 * index levels and pixels without checks, relying on checkChain having passed at construction.
 */
#include "orvik/shader/ShaderVMTexture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace platform;

namespace {

// Counts halvings of the longer side down to 1: 5x3 gives 5, 2, 1, so three levels.
int32_t fullChainLength(int32_t width, int32_t height) {
    int32_t levels = 1;
    for (int32_t size = std::max(width, height); size > 1; size >>= 1) ++levels;
    return levels;
}

// The remainder of a negative index is negative in C++, hence the second one: -1 in a row of 4
// gives -1, then 3, the last texel.
int32_t wrapIndex(int32_t i, int32_t size, SamplerWrap wrap) {
    if (wrap == SamplerWrap::Repeat) return ((i % size) + size) % size;
    return std::clamp(i, 0, size - 1);
}

// Floor to an index without overflowing on huge or non-finite coordinates.
int32_t floorIndex(double u) {
    // Written as a negation so that NaN lands here too. The bounds of one billion also leave room
    // for the i0 + 1 in sampleLevel.
    if (!(u > -1e9)) return -1000000000;
    return static_cast<int32_t>(std::floor(std::min(u, 1e9)));
}

double lerp(double a, double b, double f) { return a + (b - a) * f; }

ShaderVector mix(const ShaderVector& a, const ShaderVector& b, double f) {
    return {lerp(a[0], b[0], f), lerp(a[1], b[1], f), lerp(a[2], b[2], f), lerp(a[3], b[3], f)};
}

ShaderVector add(const ShaderVector& a, const ShaderVector& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

} // namespace

ShaderVMTexture::ShaderVMTexture(PixelOrder order, MipChain levels)
    : ShaderVMTexture(order, std::vector<MipChain>{std::move(levels)}) {}

ShaderVMTexture::ShaderVMTexture(PixelOrder order, std::vector<MipChain> faces)
    : _order(order), _faces(std::move(faces)) {
    // Reads the member, since the parameter has been moved from.
    for (const MipChain& face : _faces) checkChain(face);
}

ShaderVMTexture ShaderVMTexture::cube(PixelOrder order, std::array<MipChain, 6> faces) {
    for (const MipChain& face : faces) {
        // The order matters: the first pass proves faces[0] non-empty before faces[0][0] is read.
        if (face.empty() || face[0].width != face[0].height || face[0].width != faces[0][0].width ||
            face.size() != faces[0].size())
            throw std::invalid_argument("cube faces must be square and of one size");
    }
    return ShaderVMTexture(order, std::vector<MipChain>(faces.begin(), faces.end()));
}

void ShaderVMTexture::checkChain(const MipChain& levels) {
    if (levels.empty() || levels[0].width < 1 || levels[0].height < 1)
        throw std::invalid_argument("texture needs a level 0 of at least 1x1");
    const int32_t full = fullChainLength(levels[0].width, levels[0].height);
    if (levels.size() != 1 && static_cast<int32_t>(levels.size()) != full)
        throw std::invalid_argument("texture needs level 0 alone or a complete mip chain");
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const auto shift = static_cast<int32_t>(i);
        // Sides halve rounding down but stay at least 1, so 5x3 is followed by 2x1 and 1x1.
        if (level.width != std::max(1, levels[0].width >> shift) ||
            level.height != std::max(1, levels[0].height >> shift) ||
            level.pixels.size() != static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4)
            throw std::invalid_argument("texture level " + std::to_string(i) + " has a wrong size");
    }
}

ShaderVector ShaderVMTexture::sample(const ShaderVector& coord, const ShaderVector& ddx,
                                     const ShaderVector& ddy, const SamplerToken& sampler) const {
    const FacePoint at = project(coord);
    // The neighbours go onto the centre's face even where their own major axis differs; points on
    // two faces could not be subtracted.
    const FacePoint dx = projectOnto(at.face, add(coord, ddx));
    const FacePoint dy = projectOnto(at.face, add(coord, ddy));
    const double lambda = levelOfDetail(at, dx, dy, sampler);
    const MipChain& levels = _faces[static_cast<size_t>(at.face)];
    const bool mipmapped = levels.size() > 1 && sampler.mip != SamplerMip::Disabled;
    // The filter serves magnification and minification alike, so the switch-over point is 0.
    if (!(lambda > 0.0) || !mipmapped) return sampleLevel(at, 0, sampler.filter, sampler.wrap);

    const auto last = static_cast<int32_t>(levels.size()) - 1;
    // lambda can be infinite, which must not reach the integer casts below.
    const double clamped = std::min(lambda, 1000.0);
    if (sampler.mip == SamplerMip::Nearest) {
        // Rounds to the nearest level with ties going to the finer one: 1.5 gives ceil(2.0) - 1 =
        // 1, while 1.6 gives ceil(2.1) - 1 = 2.
        const int32_t level = clamped <= 0.5 ? 0 : static_cast<int32_t>(std::ceil(clamped + 0.5)) - 1;
        return sampleLevel(at, std::min(level, last), sampler.filter, sampler.wrap);
    }
    const auto lower = static_cast<int32_t>(std::floor(clamped));
    // From the last level on there is no lower + 1 to blend with. Before it, 1.25 mixes levels 1
    // and 2 with weight 0.25 on level 2.
    if (lower >= last) return sampleLevel(at, last, sampler.filter, sampler.wrap);
    return mix(sampleLevel(at, lower, sampler.filter, sampler.wrap),
               sampleLevel(at, lower + 1, sampler.filter, sampler.wrap), clamped - lower);
}

ShaderVMTexture::FacePoint ShaderVMTexture::project(const ShaderVector& coord) const {
    if (!isCube()) return {0, coord[0], coord[1]};
    const double ax = std::abs(coord[0]), ay = std::abs(coord[1]), az = std::abs(coord[2]);
    // Ties between axes go to x first, then to y.
    if (ax >= ay && ax >= az) return projectOnto(coord[0] >= 0 ? 0 : 1, coord);
    if (ay >= az) return projectOnto(coord[1] >= 0 ? 2 : 3, coord);
    return projectOnto(coord[2] >= 0 ? 4 : 5, coord);
}

// Divides by the length of the face's major axis and maps -1..1 to 0..1. On face 0, (2, 1, 0)
// gives s = 0.5 and t = (-0.5 + 1) / 2 = 0.25.
ShaderVMTexture::FacePoint ShaderVMTexture::projectOnto(int32_t face, const ShaderVector& r) const {
    if (!isCube()) return {0, r[0], r[1]};
    double sc = 0, tc = 0, ma = 1;
    switch (face) {
    case 0:
        sc = -r[2];
        tc = -r[1];
        ma = r[0];
        break;
    case 1:
        sc = r[2];
        tc = -r[1];
        ma = r[0];
        break;
    case 2:
        sc = r[0];
        tc = r[2];
        ma = r[1];
        break;
    case 3:
        sc = r[0];
        tc = -r[2];
        ma = r[1];
        break;
    case 4:
        sc = r[0];
        tc = -r[1];
        ma = r[2];
        break;
    default:
        sc = -r[0];
        tc = -r[1];
        ma = r[2];
        break;
    }
    const double m = std::abs(ma);
    return {face, (sc / m + 1) / 2, (tc / m + 1) / 2};
}

double ShaderVMTexture::levelOfDetail(const FacePoint& at, const FacePoint& dx, const FacePoint& dy,
                                      const SamplerToken& sampler) const {
    const Level& base = _faces[static_cast<size_t>(at.face)][0];
    const double w = base.width, h = base.height;
    // Distances are in texels of level 0: a step of 1/16 across 64 texels is 4, hence level 2
    // before the bias. Without derivatives log2(0) is minus infinity, which sample answers with
    // level 0.
    const double rhoX = std::hypot((dx.s - at.s) * w, (dx.t - at.t) * h);
    const double rhoY = std::hypot((dy.s - at.s) * w, (dy.t - at.t) * h);
    return std::log2(std::max(rhoX, rhoY)) + sampler.lodBiasLevels();
}

ShaderVector ShaderVMTexture::sampleLevel(const FacePoint& at, int32_t levelIndex, SamplerFilter filter,
                                          SamplerWrap wrap) const {
    const Level& level = _faces[static_cast<size_t>(at.face)][static_cast<size_t>(levelIndex)];
    // Filtering stays within one face, so at its border the edge texel is repeated.
    if (isCube()) wrap = SamplerWrap::Clamp;
    const double u = at.s * level.width, v = at.t * level.height;
    if (filter == SamplerFilter::Nearest)
        return texel(level, wrapIndex(floorIndex(u), level.width, wrap),
                     wrapIndex(floorIndex(v), level.height, wrap));

    // Texel centres lie at half-integers. With width 4 and s = 0.5, u - 0.5 is 1.5, so texels 1
    // and 2 weigh half each.
    const int32_t i0 = floorIndex(u - 0.5), j0 = floorIndex(v - 0.5);
    const double fu = (u - 0.5) - std::floor(u - 0.5), fv = (v - 0.5) - std::floor(v - 0.5);
    // Each index wraps by itself, so under Repeat the last column blends with the first.
    const int32_t x0 = wrapIndex(i0, level.width, wrap), x1 = wrapIndex(i0 + 1, level.width, wrap);
    const int32_t y0 = wrapIndex(j0, level.height, wrap), y1 = wrapIndex(j0 + 1, level.height, wrap);
    return mix(mix(texel(level, x0, y0), texel(level, x1, y0), fu),
               mix(texel(level, x0, y1), texel(level, x1, y1), fu), fv);
}

ShaderVector ShaderVMTexture::texel(const Level& level, int32_t x, int32_t y) const {
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(level.width) + static_cast<size_t>(x)) * 4;
    const auto channel = [&](size_t i) { return level.pixels[at + i] / 255.0; };
    if (_order == PixelOrder::BGRA) return {channel(2), channel(1), channel(0), channel(3)};
    return {channel(0), channel(1), channel(2), channel(3)};
}
