#pragma once

#include "BMFontDescriptor.h"

#include <cstdint>
#include <string>
#include <vector>

// Bakes the game's font: every character the game can show, rendered from a TrueType face into
// one power-of-two page, with its BMFont descriptor.
class FontBaker {
public:
    // Transparent texels around each glyph, inside its rectangle.
    static constexpr int32_t PADDING = 2;
    // Texels between rectangles and from the page's edges.
    static constexpr int32_t SPACING = 4;

    // Printable ASCII, every character of every text in every language and the extra characters
    // the font holds, ascending.
    static std::vector<char32_t> gameCharacters();

    // Writes <outputDir>/<name>.fnt and <outputDir>/<name>_0.png; returns what it wrote.
    // Throws std::runtime_error when the face lacks a character or the glyphs do not fit a page.
    static BMFontDescriptor bake(const std::string& fontPath, int32_t pixelSize, const std::string& outputDir,
                                 const std::string& name);
};
