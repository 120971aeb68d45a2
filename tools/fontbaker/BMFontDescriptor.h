#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A one-page font in the AngelCode BMFont text format, as the baker writes it.
class BMFontDescriptor {
public:
    struct Char {
        int32_t id = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t xoffset = 0;
        int32_t yoffset = 0;
        int32_t xadvance = 0;
    };

    struct Kerning {
        int32_t first = 0;
        int32_t second = 0;
        int32_t amount = 0;
    };

    std::string face;
    int32_t size = 0;
    int32_t padding = 0;
    int32_t spacing = 0;
    int32_t lineHeight = 0;
    int32_t base = 0;
    int32_t scaleW = 0;
    int32_t scaleH = 0;
    std::string pageFile;
    std::vector<Char> chars;
    std::vector<Kerning> kernings;

    // The descriptor text: info, common, page, chars with one char line each, kernings with one
    // kerning line each. The page holds the glyphs in alpha over white.
    std::string text() const;
};
