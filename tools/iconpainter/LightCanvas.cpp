/*
 * Gathers light as unclamped doubles and turns it into bytes only in writePng. The image methods
 * walk the pixels of a bounding box, map each pixel's centre back into the image's 0..1
 * coordinates and pass the tinted sample to add. As light is only ever summed, the order of the
 * draws does not matter beyond rounding.
 */
#include "LightCanvas.h"

#include "PngFile.h"

#include <algorithm>
#include <cmath>

LightCanvas::LightCanvas(int32_t width, int32_t height, Rgb background)
    : _width(width), _height(height),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

// Pixels off the canvas are skipped, so callers may pass boxes that hang over its edges. The sum
// is not clamped: 1.5 + 1.5 stays 3.
void LightCanvas::add(int32_t x, int32_t y, Rgb light) {
    if (x >= 0 && y >= 0 && x < _width && y < _height) {
        Rgb& pixel = _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                             static_cast<std::size_t>(x)];
        pixel = pixel + light;
    }
}

void LightCanvas::addRect(int32_t left, int32_t top, int32_t width, int32_t height, Rgb light) {
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = left; x < left + width; ++x) {
            add(x, y, light);
        }
    }
}

void LightCanvas::addRing(const Raster& image, Shape::Point centre, double radius, Rgb tint) {
    const auto x0 = static_cast<int32_t>(std::floor(centre.x - radius));
    const auto y0 = static_cast<int32_t>(std::floor(centre.y - radius));
    const auto x1 = static_cast<int32_t>(std::ceil(centre.x + radius));
    const auto y1 = static_cast<int32_t>(std::ceil(centre.y + radius));
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            // The 0.5 takes the pixel's centre. dx and dy run from -1 to 1 across the disc, so the
            // right rim (dx = 1) reads u = 1 and the centre u = 0.5.
            const double dx = (x + 0.5 - centre.x) / radius;
            const double dy = (y + 0.5 - centre.y) / radius;
            const double r = std::hypot(dx, dy);
            if (r >= 0.3 && r <= 1) {
                add(x, y, tint * image.bilinear(0.5 + dx / 2, 0.5 + dy / 2));
            }
        }
    }
}

void LightCanvas::addStrip(const Raster& image, Shape::Point s, Shape::Point e, double halfWidth, Rgb cs,
                           Rgb ce) {
    const double ax = e.x - s.x;
    const double ay = e.y - s.y;
    const double length2 = ax * ax + ay * ay;
    const double length = std::sqrt(length2);
    // The unit normal of the strip. Both divisions need s and e to differ.
    const double nx = -ay / length;
    const double ny = ax / length;
    const double reach = halfWidth + 1;
    const auto x0 = static_cast<int32_t>(std::floor(std::min(s.x, e.x) - reach));
    const auto y0 = static_cast<int32_t>(std::floor(std::min(s.y, e.y) - reach));
    const auto x1 = static_cast<int32_t>(std::ceil(std::max(s.x, e.x) + reach));
    const auto y1 = static_cast<int32_t>(std::ceil(std::max(s.y, e.y) + reach));
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - s.x;
            const double py = y + 0.5 - s.y;
            // u is the share of the way from s to e; across is the signed distance from the centre
            // line in half widths. For a strip running right, the lower edge has across = 1 and
            // reads the image's top row, v = 0.
            const double u = (px * ax + py * ay) / length2;
            const double across = (px * nx + py * ny) / halfWidth;
            if (u >= 0 && u <= 1 && std::abs(across) <= 1) {
                add(x, y, (cs * (1 - u) + ce * u) * image.bilinear(u, (1 - across) / 2));
            }
        }
    }
}

void LightCanvas::addButton(const Raster& alpha, double left, double top, double width, double height,
                            Rgb tint, bool squared) {
    // Both bounds are truncated alike, so of two rectangles that share an edge, one stops just
    // before the pixel where the other starts and no pixel is lit twice.
    for (auto y = static_cast<int32_t>(top); y < static_cast<int32_t>(top + height); ++y) {
        for (auto x = static_cast<int32_t>(left); x < static_cast<int32_t>(left + width); ++x) {
            const double a = alpha.bilinear((x + 0.5 - left) / width, (y + 0.5 - top) / height);
            add(x, y, tint * (squared ? a * a : a));
        }
    }
}

void LightCanvas::writePng(const std::string& path) const {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(_pixels.size() * 3);
    for (const Rgb& pixel : _pixels) {
        rgb.push_back(PngFile::toByte(pixel.r));
        rgb.push_back(PngFile::toByte(pixel.g));
        rgb.push_back(PngFile::toByte(pixel.b));
    }
    PngFile::writeRgb(path, _width, _height, rgb);
}
