#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A 2D affine transform of bitmap drawing: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct BitmapTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static BitmapTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

// An image in memory: width × height pixels, each a 32-bit word 0xAARRGGBB with the colour
// already multiplied by alpha, rows from the top. In memory on a little-endian machine the
// bytes of a pixel read B, G, R, A: the layout of the GPU's BGRA texture format.
// An opaque bitmap (transparent() false) keeps alpha at 0xFF.
class Bitmap {
public:
    // Every pixel starts as fillColor (premultiplied 0xAARRGGBB; forced opaque for an opaque bitmap).
    Bitmap(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    bool transparent() const { return _transparent; }
    std::span<const uint32_t> pixels() const { return _pixels; }
    std::span<uint32_t> pixels() { return _pixels; }

    uint32_t pixel(int32_t x, int32_t y) const;
    void setPixel(int32_t x, int32_t y, uint32_t premultipliedArgb);
    void fill(uint32_t premultipliedArgb);

    // Draws source over this bitmap through transform (source pixel space to this one's), with
    // bilinear filtering when smoothing is set and nearest-pixel sampling otherwise; source-over
    // compositing. A transform that cannot be inverted draws nothing.
    void draw(const Bitmap& source, const BitmapTransform& transform, bool smoothing);

    // Frees the pixels; the bitmap is 0 × 0 afterwards.
    void dispose();

private:
    uint32_t sample(double x, double y, bool smoothing) const;
    uint32_t bilinear(double x, double y) const;
    uint32_t clampedPixel(int64_t x, int64_t y) const;
    uint32_t fixAlpha(uint32_t premultipliedArgb) const;

    int32_t _width;
    int32_t _height;
    bool _transparent;
    std::vector<uint32_t> _pixels;
};

} // namespace platform
