#pragma once

#include "FreeTypeFace.h"

#include <cstdint>
#include <string>
#include <vector>

// The glyph page: white everywhere, the glyphs' coverage in alpha, so that filtering at a glyph's
// edge blends towards transparent white and never darkens it.
class FontPage {
public:
    FontPage(int32_t width, int32_t height);

    // Puts the glyph's coverage with its top-left corner at (x, y).
    void draw(const FreeTypeFace::Glyph& glyph, int32_t x, int32_t y);
    // Writes a 32-bit RGBA PNG; throws std::runtime_error on failure.
    void writePng(const std::string& path) const;

private:
    int32_t _width;
    int32_t _height;
    std::vector<std::uint8_t> _alpha;
};
