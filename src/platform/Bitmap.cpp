/*
 * Stores premultiplied pixels and composites one bitmap onto another through an affine transform.
 * draw walks the target's pixels, maps each centre back into the source, has sample fetch a colour
 * there and lays it over the target. Writes through setPixel, fill and draw pass fixAlpha, which
 * keeps an opaque bitmap opaque; the writable span from pixels() bypasses it.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/PlatformError.h"

namespace platform {
namespace {

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Source-over of premultiplied colours.
uint32_t over(uint32_t source, uint32_t destination) {
    // Adding 127 rounds the division to nearest. Half-transparent red 0x80800000 over blue
    // 0xFF0000FF keeps 127 parts of the blue and gives 0xFF80007F.
    const uint32_t keep = 255 - channel(source, 24);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t value = channel(source, shift) + (channel(destination, shift) * keep + 127) / 255;
        // A source channel above its alpha could push the sum past 255 and carry into the next
        // channel.
        result |= std::min<uint32_t>(value, 255) << shift;
    }
    return result;
}

// fx weighs the right-hand pair and fy the lower one. Channels can be blended independently
// because the colour is premultiplied.
uint32_t mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, double fx, double fy) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double top = channel(p00, shift) * (1 - fx) + channel(p10, shift) * fx;
        const double bottom = channel(p01, shift) * (1 - fx) + channel(p11, shift) * fx;
        const double value = top * (1 - fy) + bottom * fy;
        result |= static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 255.0))) << shift;
    }
    return result;
}

} // namespace

Bitmap::Bitmap(int32_t width, int32_t height, bool transparent, uint32_t fillColor)
    : _width(width), _height(height), _transparent(transparent) {
    // The product is taken in 64 bits, as two large sides would overflow 32. The limit of 2^28
    // pixels is 1 GiB of storage.
    if (width < 1 || height < 1 || int64_t{width} * height > (int64_t{1} << 28)) {
        throw PlatformError("invalid bitmap size " + std::to_string(width) + "x" + std::to_string(height));
    }
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fixAlpha(fillColor));
}

uint32_t Bitmap::fixAlpha(uint32_t premultipliedArgb) const {
    return _transparent ? premultipliedArgb : premultipliedArgb | 0xFF000000u;
}

uint32_t Bitmap::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(x)];
}

void Bitmap::setPixel(int32_t x, int32_t y, uint32_t premultipliedArgb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
        fixAlpha(premultipliedArgb);
}

void Bitmap::fill(uint32_t premultipliedArgb) {
    std::fill(_pixels.begin(), _pixels.end(), fixAlpha(premultipliedArgb));
}

// Zero sides make later pixel reads return 0, and writes and draws do nothing.
void Bitmap::dispose() {
    _pixels.clear();
    _pixels.shrink_to_fit();
    _width = 0;
    _height = 0;
}

// Needs at least one pixel, or the clamp range would be inverted; sample turns away every position
// on an empty bitmap first.
uint32_t Bitmap::clampedPixel(int64_t x, int64_t y) const {
    const int64_t cx = std::clamp<int64_t>(x, 0, _width - 1);
    const int64_t cy = std::clamp<int64_t>(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(cy * _width + cx)];
}

uint32_t Bitmap::bilinear(double x, double y) const {
    // Pixel centres lie at half-integer positions.
    const double sx = x - 0.5;
    const double sy = y - 0.5;
    const double fx0 = std::floor(sx);
    const double fy0 = std::floor(sy);
    // Near the border this can be -1: x = 0.25 gives sx = -0.25, and columns -1 and 0 both clamp
    // to column 0.
    const auto x0 = static_cast<int64_t>(fx0);
    const auto y0 = static_cast<int64_t>(fy0);
    return mix(clampedPixel(x0, y0), clampedPixel(x0 + 1, y0), clampedPixel(x0, y0 + 1),
               clampedPixel(x0 + 1, y0 + 1), sx - fx0, sy - fy0);
}

uint32_t Bitmap::sample(double x, double y, bool smoothing) const {
    // Outside the source is transparent, so edge pixels are repeated only within the bitmap's own
    // area.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    if (smoothing) {
        return bilinear(x, y);
    }
    // The cast truncates, which equals floor here because negative positions were turned away
    // above.
    return clampedPixel(static_cast<int64_t>(x), static_cast<int64_t>(y));
}

void Bitmap::draw(const Bitmap& source, const BitmapTransform& transform, bool smoothing) {
    const double determinant = transform.a * transform.d - transform.b * transform.c;
    if (determinant == 0 || !std::isfinite(determinant) || source._pixels.empty()) {
        return;
    }
    // Each pixel of this bitmap takes the source at its centre mapped back through the inverse.
    const double ia = transform.d / determinant;
    // At scale 2 the determinant is 4 and ia is 0.5, so target column 3 reads the source at 3.5 *
    // 0.5 = 1.75, its column 1.
    const double ib = -transform.b / determinant;
    const double ic = -transform.c / determinant;
    const double id = transform.a / determinant;
    for (int32_t y = 0; y < _height; ++y) {
        for (int32_t x = 0; x < _width; ++x) {
            const double dx = x + 0.5 - transform.tx;
            const double dy = y + 0.5 - transform.ty;
            const uint32_t color = source.sample(ia * dx + ic * dy, ib * dx + id * dy, smoothing);
            // Laying 0 over a pixel would leave it unchanged, so it is skipped.
            if (color != 0) {
                uint32_t& target = _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                           static_cast<std::size_t>(x)];
                target = fixAlpha(over(color, target));
            }
        }
    }
}

} // namespace platform
