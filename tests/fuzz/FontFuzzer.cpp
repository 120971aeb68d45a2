// Any bytes as a font descriptor, a zero byte, and a text to lay out. A GuiError, or a font
// whose layout places every glyph of the text exactly once, at finite places, whether the text
// wraps or not, in each alignment.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/gui/GuiError.h"
#include "orvik/math/V3.h"
#include "util/Utf8.h"

namespace {

// Stands in for a mesh: it takes the quads of one layout, checks each number and counts them.
class CountingSink final : public BitmapFont::GlyphSink {
public:
    void pushGlyph(const BitmapFont::GlyphQuad& quad) override {
        ++count;
        for (const double value :
             {quad.left, quad.top, quad.width, quad.height, quad.uA, quad.vA, quad.uB, quad.vB}) {
            fuzzCheck(std::isfinite(value), "a glyph quad holds a value that is not finite");
        }
    }
    std::size_t count = 0;
};

// Works out the expected count without the layout code: spaces and control characters are left
// out, as are characters the font lacks. Utf8::next moves `i` on, so the loop has no step of its
// own. "Lumadex 123" gives 10 if the font has all its characters.
std::size_t glyphsOf(const BitmapFont& font, std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = Utf8::next(text, i);
        count += code > U' ' && font.hasGlyph(code) ? 1 : 0;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a zero byte the whole input is the descriptor and a fixed text is laid out, so such
    // inputs still reach the layout.
    const std::size_t zero = input.find('\0');
    const std::string_view descriptor = input.substr(0, zero);
    const std::string_view text =
        zero == std::string_view::npos ? std::string_view("Lumadex 123") : input.substr(zero + 1);
    BitmapFont font;
    try {
        font.load(nullptr, descriptor);
    } catch (const GuiError&) {
        return 0;
    }
    const std::size_t expected = glyphsOf(font, text);
    for (const int32_t align : {BitmapFont::ALIGN_LEFT, BitmapFont::ALIGN_CENTER, BitmapFont::ALIGN_RIGHT}) {
        // Wrapping and alignment may move glyphs but not drop or repeat them, so all nine layouts
        // must give the same count. The sink is made anew for each, starting at 0.
        for (const double maxWidth : {-1.0, 0.5, 40.0}) {
            CountingSink sink;
            font.appendToMesh(sink, text, align, 3, 7, maxWidth, 0.5);
            fuzzCheck(sink.count == expected, "the layout placed " + std::to_string(sink.count) +
                                                  " glyphs of " + std::to_string(expected));
        }
    }
    V3 extent;
    font.calcSize(text, extent);
    // A negative extent breaks the property too.
    fuzzCheck(std::isfinite(extent.x) && std::isfinite(extent.y) && extent.x >= 0 && extent.y >= 0,
              "a text size that is not finite");
    return 0;
}
