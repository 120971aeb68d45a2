#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

// One font face opened with FreeType at a pixel size; renders glyphs as 8-bit coverage.
class FreeTypeFace {
public:
    struct Glyph {
        char32_t code = 0;
        int32_t width = 0;                  // coverage columns
        int32_t height = 0;                 // coverage rows
        int32_t left = 0;                   // from the pen to the first column
        int32_t top = 0;                    // from the baseline up to the first row
        int32_t advance = 0;                // pen movement, rounded to whole pixels
        std::vector<std::uint8_t> coverage; // rows top to bottom
    };

    // Throws std::runtime_error when the file cannot be opened as a scalable face.
    FreeTypeFace(const std::string& path, int32_t pixelSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    std::string familyName() const;
    int32_t pixelSize() const { return _pixelSize; }
    int32_t lineHeight() const;
    int32_t ascender() const;
    bool hasGlyph(char32_t code) const;
    // Throws std::runtime_error when FreeType cannot render it.
    Glyph render(char32_t code) const;
    // Horizontal kerning between two characters in whole pixels; 0 without a kerning table.
    int32_t kerning(char32_t left, char32_t right) const;
    bool hasKerning() const;

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
    int32_t _pixelSize;
};
