#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CTXMesh;
class CTXTexture;
class V3;

// A bitmap font read from an AngelCode BMFont text descriptor with one glyph page. Measures texts
// and lays them out as one textured quad per glyph. Font units are texels of the page; layout runs
// with y upward, a line's glyphs hanging down from the line's top.
//
// Walking a text: a line feed ends a line; any other code of 32 or less is a blank of width
// `space()`; a character without a glyph takes no room. Neither blanks nor missing characters
// count as the preceding character for kerning, so a kerning pair applies across them; the first
// glyph of a line has none.
class BitmapFont {
public:
    static constexpr int32_t ALIGN_CENTER = 0;
    static constexpr int32_t ALIGN_RIGHT = 1;
    static constexpr int32_t ALIGN_LEFT = -1; // as any other value

    BitmapFont() = default;
    // It points into its own glyphs, which a move hands over as they are and a copy would not.
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;
    BitmapFont(BitmapFont&&) noexcept = default;
    BitmapFont& operator=(BitmapFont&&) noexcept = default;

    // One glyph's rectangle in mesh units: its top-left corner, size, and texture coordinates from
    // (uA, vA) at the top-left to (uB, vB) at the bottom-right.
    struct GlyphQuad {
        double left;
        double top;
        double width;
        double height;
        double uA;
        double vA;
        double uB;
        double vB;
    };

    // Receives the quads of a layout, in reading order (the text node's glyph mesh).
    class GlyphSink {
    public:
        virtual void pushGlyph(const GlyphQuad& quad) = 0;

    protected:
        ~GlyphSink() = default;
    };

    // Reads the descriptor. Unknown tags and keys, fields without "=", a trailing carriage return
    // and kerning lines for a character without a glyph (yet) are skipped; a char line without a
    // usable id is skipped; any other missing or unreadable value counts as 0, so that a faulty
    // descriptor never brings NaN into sizes and vertices. Throws GuiError without a common line
    // giving a positive lineHeight, scaleW and scaleH.
    BitmapFont& load(CTXTexture* tex, std::string_view glyphDef);

    // Writes into `size` the widest line (x) and the number of lines times the line height (y),
    // in font units, unwrapped; z is 0. A line feed at the very end adds no line.
    void calcSize(std::string_view text, V3& size) const;

    // Lays the text out into `mesh`, `scale` mesh units to the font unit. anchorY is the top of
    // the first line. With maxWidth above 0 the text fills a box of that width whose left edge is
    // anchorX, and a glyph that would end more than 0.05 past the box starts the next line (a
    // glyph wider than the box takes a line of its own); otherwise each line starts at (left),
    // is centred on (ALIGN_CENTER) or ends at (ALIGN_RIGHT) anchorX.
    void appendToMesh(GlyphSink& mesh, std::string_view text, int32_t align = ALIGN_LEFT, double anchorX = 0,
                      double anchorY = 0, double maxWidth = -1, double scale = 1) const;
    // The same into a mesh of positions and texture coordinates, which is uploaded if the text
    // added a glyph to it.
    void appendToMesh(CTXMesh& mesh, std::string_view text, int32_t align = ALIGN_LEFT, double anchorX = 0,
                      double anchorY = 0, double maxWidth = -1, double scale = 1) const;

    // Binds the page texture at that sampler; without one the slot is cleared.
    void bindAt(int32_t sampler) const;
    // The glyph page; none without one.
    CTXTexture* texture() const { return _texGlyphs; }

    bool hasGlyph(char32_t code) const;
    double lineHeight() const { return _lineHeight; }
    double space() const { return _space; }
    CTXTexture* texGlyphs() const { return _texGlyphs; }

private:
    struct Glyph {
        int32_t code = 0;
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        double xOffset = 0;
        double yOffset = 0;
        double xAdvance = 0;
        // Its rectangle on the page in texture coordinates, once the page's size is known.
        double uA = 0;
        double vA = 0;
        double uB = 0;
        double vB = 0;
        // (preceding character, amount), sorted by character: searched for every glyph laid out.
        std::vector<std::pair<int32_t, double>> kerning;

        double kerningAfter(int32_t previous) const;
        void setKerningAfter(int32_t previous, double amount);
    };

    // Where a line ended, where the next one starts, and its width up to its last glyph.
    struct LineLayout {
        std::size_t next;
        double width;
    };

    void readLine(std::string_view line);
    void readChar(std::string_view fields);
    void readKerning(std::string_view fields);
    const Glyph* glyphOf(char32_t code) const;

    // Lays out the line that starts at `start` with its pen at x and its top at `top`, pushing
    // quads into `mesh` unless that is null (measuring only).
    LineLayout layoutLine(std::string_view text, std::size_t start, double maxWidth, double scale, double x,
                          double top, GlyphSink* mesh) const;
    GlyphQuad quadOf(const Glyph& glyph, double penX, double top, double scale) const;

    CTXTexture* _texGlyphs = nullptr;
    double _lineHeight = 0;
    double _base = 0;
    double _scaleW = 0;
    double _scaleH = 0;
    double _space = 0;
    std::unordered_map<int32_t, Glyph> _glyphs;
    // The glyphs of the first codes, looked up for every character laid out (null: none).
    std::array<const Glyph*, 128> _firstGlyphs{};
};
