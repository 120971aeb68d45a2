/*
 * Keeps one alpha byte per texel, row after row from the top, and expands it to white RGBA only
 * when writing.
 */
#include "FontPage.h"

#include <stb_image_write.h>

#include <stdexcept>

FontPage::FontPage(int32_t width, int32_t height)
    : _width(width), _height(height), _alpha(static_cast<std::size_t>(width) * height, 0) {}

void FontPage::draw(const FreeTypeFace::Glyph& glyph, int32_t x, int32_t y) {
    // Touching the right or bottom edge is allowed. The copy below replaces what is there, so
    // glyph rectangles must not overlap.
    if (x < 0 || y < 0 || x + glyph.width > _width || y + glyph.height > _height) {
        throw std::runtime_error("glyph placed outside the page");
    }
    for (int32_t row = 0; row < glyph.height; ++row) {
        const auto source = glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width;
        std::copy(source, source + glyph.width,
                  _alpha.begin() + static_cast<std::ptrdiff_t>(y + row) * _width + x);
    }
}

void FontPage::writePng(const std::string& path) const {
    constexpr int channels = 4;
    // All bytes start at 255, then each fourth one takes the alpha: texel 1 sets byte 7.
    std::vector<std::uint8_t> rgba(_alpha.size() * channels, 255);
    for (std::size_t i = 0; i < _alpha.size(); ++i) {
        rgba[i * channels + 3] = _alpha[i];
    }
    const int stride = _width * channels;
    if (stbi_write_png(path.c_str(), _width, _height, channels, rgba.data(), stride) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}
