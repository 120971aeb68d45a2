/*
 * Bakes the font in one pass: collect the characters, render each, find the smallest page that
 * takes them, draw them and write the descriptor and the page. Codes, glyphs and rectangles are
 * parallel vectors, so index k means the same character in each of them, and no step may drop or
 * reorder an entry. Problems are raised as exceptions, and files are written only after all glyphs
 * are placed and the kernings read.
 */
#include "FontBaker.h"

#include "FontPage.h"
#include "FreeTypeFace.h"
#include "ShelfPacker.h"
#include "game/Text.h"
#include "util/Utf8.h"

#include <array>
#include <fstream>
#include <set>
#include <stdexcept>

namespace {

// Ordered by area, so the first size that fits is also the smallest.
constexpr std::array<std::array<int32_t, 2>, 7> PAGE_SIZES = {
    {{256, 256}, {512, 256}, {512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}}};

// Takes four hex digits from the highest down, so 0xE9 gives "U+00E9".
std::string hexCode(char32_t code) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        hex += DIGITS[(code >> shift) & 0xFu];
    }
    return hex;
}

std::vector<FreeTypeFace::Glyph> renderAll(const FreeTypeFace& face, const std::vector<char32_t>& codes) {
    std::vector<FreeTypeFace::Glyph> glyphs;
    for (const char32_t code : codes) {
        // Asked before rendering, because FreeType would otherwise draw the font's missing-glyph
        // shape without an error.
        if (!face.hasGlyph(code)) {
            throw std::runtime_error(face.familyName() + " has no glyph for " + hexCode(code));
        }
        glyphs.push_back(face.render(code));
    }
    return glyphs;
}

struct PagePlan {
    int32_t width;
    int32_t height;
    std::vector<ShelfPacker::Rect> rects; // one per glyph; empty glyphs get an empty rectangle
};

PagePlan planPage(const std::vector<FreeTypeFace::Glyph>& glyphs) {
    std::vector<ShelfPacker::Rect> sizes;
    for (const auto& glyph : glyphs) {
        // A glyph without coverage, such as the space, takes no room on the page. Others grow by
        // the padding on both sides: 10 x 14 becomes 14 x 18.
        const bool empty = glyph.width == 0 || glyph.height == 0;
        sizes.push_back({0, 0, empty ? 0 : glyph.width + 2 * FontBaker::PADDING,
                         empty ? 0 : glyph.height + 2 * FontBaker::PADDING});
    }
    for (const auto& [width, height] : PAGE_SIZES) {
        if (auto rects = ShelfPacker::pack(sizes, width, height, FontBaker::SPACING)) {
            return {width, height, std::move(*rects)};
        }
    }
    throw std::runtime_error("the glyphs do not fit on one page");
}

std::vector<BMFontDescriptor::Kerning> kerningsOf(const FreeTypeFace& face,
                                                  const std::vector<char32_t>& codes) {
    std::vector<BMFontDescriptor::Kerning> kernings;
    if (!face.hasKerning()) {
        return kernings;
    }
    for (const char32_t first : codes) {
        for (const char32_t second : codes) {
            // Tries ordered pairs, since "AV" and "VA" may differ. Pairs with a space are left
            // out, and so are zero amounts, which a reader assumes anyway.
            const int32_t amount = first > U' ' && second > U' ' ? face.kerning(first, second) : 0;
            if (amount != 0) {
                kernings.push_back({static_cast<int32_t>(first), static_cast<int32_t>(second), amount});
            }
        }
    }
    return kernings;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing here brings a failed write to light; left to the destructor it would go unnoticed.
    // A failed open is caught too, as the stream stays in its failed state.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

std::vector<char32_t> FontBaker::gameCharacters() {
    // The set removes characters shared between texts and gives the ascending order that the
    // result promises.
    std::set<char32_t> codes;
    for (char32_t code = U' '; code <= U'~'; ++code) {
        codes.insert(code);
    }
    const auto insertVisible = [&codes](std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const char32_t code = Utf8::next(text, i);
            // Drops line breaks and other control characters, which need no glyph; the space is
            // already in from the ASCII loop. Utf8::next moves i forward, so the loop has no step
            // of its own.
            if (code > U' ') {
                codes.insert(code);
            }
        }
    };
    for (const std::string_view language : Text::LANGUAGE_CODES) {
        const Text texts(language);
        for (const auto field : Text::FIELDS) {
            insertVisible(texts.*field);
        }
    }
    insertVisible(Text::EXTRA_FONT_CHARACTERS);
    return {codes.begin(), codes.end()};
}

BMFontDescriptor FontBaker::bake(const std::string& fontPath, int32_t pixelSize, const std::string& outputDir,
                                 const std::string& name) {
    const FreeTypeFace face(fontPath, pixelSize);
    const std::vector<char32_t> codes = gameCharacters();
    const std::vector<FreeTypeFace::Glyph> glyphs = renderAll(face, codes);
    const PagePlan plan = planPage(glyphs);

    BMFontDescriptor font;
    font.face = face.familyName();
    font.size = pixelSize;
    font.padding = PADDING;
    font.spacing = SPACING;
    font.lineHeight = face.lineHeight();
    font.base = face.ascender();
    font.scaleW = plan.width;
    font.scaleH = plan.height;
    font.pageFile = name + "_0.png";
    FontPage page(plan.width, plan.height);
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        const FreeTypeFace::Glyph& glyph = glyphs[k];
        const ShelfPacker::Rect& rect = plan.rects[k];
        const int32_t padding = rect.width == 0 ? 0 : PADDING;
        if (rect.width != 0) {
            page.draw(glyph, rect.x + PADDING, rect.y + PADDING);
        }
        // The rectangle includes the padding, so the offsets step back by it to keep the visible
        // glyph in place. FreeType measures top upward from the baseline, BMFont downward from the
        // line's top: with base 30, top 22, left 1 and padding 2, the offsets are -1 and 6. The
        // advance is not padded.
        font.chars.push_back({static_cast<int32_t>(glyph.code), rect.x, rect.y, rect.width, rect.height,
                              glyph.left - padding, font.base - glyph.top - padding, glyph.advance});
    }
    font.kernings = kerningsOf(face, codes);

    // The descriptor names the page without a folder, so the two files belong side by side.
    writeText(outputDir + "/" + name + ".fnt", font.text());
    page.writePng(outputDir + "/" + font.pageFile);
    return font;
}
