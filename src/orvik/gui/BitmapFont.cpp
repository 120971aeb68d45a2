/*
 * Reads a text font descriptor into glyphs and lays out UTF-8 text as textured quads. load resets
 * the font, takes the descriptor line by line, and only then derives what needs all lines: texture
 * coordinates, the direct table of the first character codes and the width of a blank. Measuring
 * and drawing share one walk, layoutLine, which handles a single line and returns where the next
 * begins; calcSize and appendToMesh call it until the text is used up, so both place and break
 * lines by the same rules.
 */
#include "orvik/gui/BitmapFont.h"

#include "orvik/CTX.h"
#include "orvik/gui/GlyphMeshSink.h"
#include "orvik/gui/GuiError.h"
#include "orvik/math/V3.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/gpu/Gpu.h"
#include "util/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr int32_t NO_PREVIOUS = -1;
// Slack for rounding: with a maximum width of 100, a line ending at 100.04 still fits and one
// ending at 100.06 wraps.
constexpr double WRAP_TOLERANCE = 0.05;

// What comes before the first separator; `text` keeps what comes after it (nothing without one).
std::string_view takeUntil(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    const std::string_view head = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
    return head;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The next field: after any run of blanks (spaces, tabs), up to the next blank outside double
// quotes, so that a quoted value keeps its blanks; `text` keeps what comes after it.
std::string_view takeField(std::string_view& text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    for (bool quoted = false; end < text.size() && (quoted || !isBlank(text[end])); ++end) {
        quoted = quoted != (text[end] == '"');
    }
    const std::string_view field = text.substr(start, end - start);
    text.remove_prefix(end);
    return field;
}

// Calls visit(key, value) for every key=value field of a line's fields; the value runs from the
// first "=" to the field's end. Fields without "=" are skipped.
template <typename Visit>
void forEachField(std::string_view fields, Visit visit) {
    while (!fields.empty()) {
        const std::string_view field = takeField(fields);
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos) {
            visit(field.substr(0, equals), field.substr(equals + 1));
        }
    }
}

// Numbers are read from the start of the value; what follows them (a carriage return) is ignored.
std::optional<double> readReal(std::string_view value) {
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars also accepts "inf" and "nan", so the finite check is needed to keep them out of
    // the layout sums.
    if (error != std::errc{} || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::optional<int32_t> readInteger(std::string_view value) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return number;
}

bool isPositive(double value) {
    return value > 0; // false for NaN
}

// What lies left of the alignment point, for a line or a box of this width: half when centred, all
// when aligned right, otherwise nothing. appendToMesh adds it for the box and subtracts it for the
// line.
double alignShift(int32_t align, double lineWidth) {
    if (align == BitmapFont::ALIGN_CENTER) {
        return 0.5 * lineWidth;
    }
    return align == BitmapFont::ALIGN_RIGHT ? lineWidth : 0;
}

bool beforeCharacter(const std::pair<int32_t, double>& pair, int32_t code) { return pair.first < code; }

} // namespace

double BitmapFont::Glyph::kerningAfter(int32_t previous) const {
    // The binary search relies on the pairs being sorted by the preceding character, an order that
    // setKerningAfter keeps by inserting at the position found.
    const auto found = std::lower_bound(kerning.begin(), kerning.end(), previous, beforeCharacter);
    return found != kerning.end() && found->first == previous ? found->second : 0;
}

// A later pair for the same characters replaces the earlier one.
void BitmapFont::Glyph::setKerningAfter(int32_t previous, double amount) {
    const auto at = std::lower_bound(kerning.begin(), kerning.end(), previous, beforeCharacter);
    if (at != kerning.end() && at->first == previous) {
        at->second = amount;
    } else {
        kerning.insert(at, {previous, amount});
    }
}

BitmapFont& BitmapFont::load(CTXTexture* tex, std::string_view glyphDef) {
    _texGlyphs = tex;
    // The table points into _glyphs, so it is emptied together with it; otherwise glyphOf would
    // return pointers to destroyed glyphs.
    _firstGlyphs.fill(nullptr);
    _glyphs.clear();
    _base = 0;
    // NaN marks values not yet read. It fails isPositive, so a descriptor without a common line
    // ends in the GuiError below.
    _lineHeight = _scaleW = _scaleH = std::numeric_limits<double>::quiet_NaN();
    while (!glyphDef.empty()) {
        readLine(takeUntil(glyphDef, '\n'));
    }
    // Runs after all lines are read, so the common line may follow the char lines and no further
    // insertion can disturb the pointers taken. A glyph at x 64 with width 32 on a texture 256
    // wide gets uA 0.25 and uB 0.375.
    for (auto& [code, glyph] : _glyphs) {
        glyph.uA = glyph.x / _scaleW;
        glyph.vA = glyph.y / _scaleH;
        glyph.uB = glyph.uA + glyph.width / _scaleW;
        glyph.vB = glyph.vA + glyph.height / _scaleH;
        if (code >= 0 && code < static_cast<int32_t>(_firstGlyphs.size())) {
            _firstGlyphs[static_cast<std::size_t>(code)] = &glyph;
        }
    }
    if (!isPositive(_lineHeight) || !isPositive(_scaleW) || !isPositive(_scaleH)) {
        throw GuiError("font descriptor lacks a common line with positive lineHeight, "
                       "scaleW and scaleH");
    }
    const Glyph* blank = glyphOf(U' ');
    // A font without a glyph for the blank uses its base value as the blank's width.
    _space = blank != nullptr ? blank->xAdvance : _base;
    return *this;
}

void BitmapFont::readLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::string_view fields = line;
    const std::string_view tag = takeField(fields);
    if (tag == "common") {
        forEachField(fields, [this](std::string_view key, std::string_view value) {
            static constexpr std::pair<std::string_view, double BitmapFont::*> COMMON[] = {
                {"lineHeight", &BitmapFont::_lineHeight},
                {"base", &BitmapFont::_base},
                {"scaleW", &BitmapFont::_scaleW},
                {"scaleH", &BitmapFont::_scaleH},
            };
            for (const auto& [name, member] : COMMON) {
                if (key == name) {
                    // An unreadable number becomes 0, which load then rejects for lineHeight,
                    // scaleW and scaleH but accepts for base.
                    this->*member = readReal(value).value_or(0);
                }
            }
        });
    } else if (tag == "char") {
        readChar(fields);
    } else if (tag == "kerning") {
        readKerning(fields);
    }
}

void BitmapFont::readChar(std::string_view fields) {
    static constexpr std::pair<std::string_view, double Glyph::*> VALUES[] = {
        {"x", &Glyph::x},
        {"y", &Glyph::y},
        {"width", &Glyph::width},
        {"height", &Glyph::height},
        {"xoffset", &Glyph::xOffset},
        {"yoffset", &Glyph::yOffset},
        {"xadvance", &Glyph::xAdvance},
    };
    Glyph glyph;
    std::optional<int32_t> code;
    forEachField(fields, [&](std::string_view key, std::string_view value) {
        if (key == "id") {
            code = readInteger(value);
        }
        for (const auto& [name, member] : VALUES) {
            if (key == name) {
                glyph.*member = readReal(value).value_or(0);
            }
        }
    });
    // A line without a readable id is dropped. A repeated id replaces the whole glyph, including
    // kerning already stored in it.
    if (code) {
        glyph.code = *code;
        _glyphs.insert_or_assign(*code, std::move(glyph));
    }
}

void BitmapFont::readKerning(std::string_view fields) {
    std::optional<int32_t> first;
    std::optional<int32_t> second;
    std::optional<double> amount;
    forEachField(fields, [&](std::string_view key, std::string_view value) {
        if (key == "first") {
            first = readInteger(value);
        } else if (key == "second") {
            second = readInteger(value);
        } else if (key == "amount") {
            amount = readReal(value);
        }
    });
    // Kerning is stored in the second glyph of the pair, so its char line has to come before the
    // kerning line; a pair whose second glyph is not known yet is ignored.
    const auto glyph = second ? _glyphs.find(*second) : _glyphs.end();
    // No character has a negative code; taken in, one would kern the first glyph of every line.
    if (first && *first >= 0 && amount && glyph != _glyphs.end()) {
        glyph->second.setKerningAfter(*first, *amount);
    }
}

void BitmapFont::bindAt(int32_t sampler) const {
    if (_texGlyphs != nullptr) {
        _texGlyphs->bindAt(sampler);
    } else if (platform::Gpu* gpu = CTX::gpuContext()) {
        gpu->setTextureAt(sampler, nullptr);
    }
}

bool BitmapFont::hasGlyph(char32_t code) const { return glyphOf(code) != nullptr; }

const BitmapFont::Glyph* BitmapFont::glyphOf(char32_t code) const {
    // Within the table a null entry already means that the glyph is missing, so _glyphs need not
    // be searched.
    if (code < _firstGlyphs.size()) {
        return _firstGlyphs[code];
    }
    const auto found = _glyphs.find(static_cast<int32_t>(code));
    return found == _glyphs.end() ? nullptr : &found->second;
}

void BitmapFont::calcSize(std::string_view text, V3& size) const {
    size.setXYZ(0, 0, 0);
    std::size_t i = 0;
    while (i < text.size()) {
        // A maximum width of −1 turns wrapping off and the null sink makes this a pure measurement
        // at scale 1. A line break at the very end adds no height: "ab\n" counts one line,
        // "a\n\nb" three.
        const LineLayout line = layoutLine(text, i, -1, 1, 0, 0, nullptr);
        size.x = std::max(size.x, line.width);
        size.y += _lineHeight;
        i = line.next;
    }
}

void BitmapFont::appendToMesh(GlyphSink& mesh, std::string_view text, int32_t align, double anchorX,
                              double anchorY, double maxWidth, double scale) const {
    // With a width limit the text is aligned inside a box that starts at anchorX, without one at
    // anchorX itself. A centred line of width 80 in a box of 200 starts at anchorX + 100 − 40 =
    // anchorX + 60.
    const double boxAnchor = maxWidth > 0 ? alignShift(align, maxWidth) : 0;
    double top = anchorY;
    std::size_t i = 0;
    while (i < text.size()) {
        double x = anchorX + boxAnchor;
        if (align == ALIGN_CENTER || align == ALIGN_RIGHT) {
            // Measured by the layout's own walk, wrap tolerance included, so that a line is
            // shifted by the width it is laid out with.
            x -= alignShift(align, layoutLine(text, i, maxWidth, scale, 0, 0, nullptr).width);
        }
        i = layoutLine(text, i, maxWidth, scale, x, top, &mesh).next;
        // y grows upwards here, so each further line lies lower.
        top -= _lineHeight * scale;
    }
}

void BitmapFont::appendToMesh(CTXMesh& mesh, std::string_view text, int32_t align, double anchorX,
                              double anchorY, double maxWidth, double scale) const {
    const int32_t trianglesBefore = mesh.triCount();
    GlyphMeshSink sink(mesh);
    appendToMesh(sink, text, align, anchorX, anchorY, maxWidth, scale);
    // Text that yields no quads, such as blanks alone, leaves the mesh without an update.
    if (mesh.triCount() > trianglesBefore) {
        mesh.update();
    }
}

// Lays out one line from start and returns where the next begins, with this line's width. It
// breaks at any character, not at words: with glyphs advancing 10 each and a limit of 25, the
// third would end at 30, so the line ends with width 20 and that glyph opens the next line. A null
// mesh only measures.
BitmapFont::LineLayout BitmapFont::layoutLine(std::string_view text, std::size_t start, double maxWidth,
                                              double scale, double x, double top, GlyphSink* mesh) const {
    double penOffset = 0; // from x, blanks included
    double width = 0;     // up to the end of the last glyph
    int32_t previous = NO_PREVIOUS;
    std::size_t i = start;
    while (i < text.size()) {
        const std::size_t at = i;
        const char32_t code = Utf8::next(text, i);
        if (code == U'\n') {
            return {i, width};
        }
        // Every other control character, tabs included, advances like a blank. Blanks move the pen
        // but not the width, so those at the end of a line do not shift centred or right-aligned
        // text.
        if (code <= U' ') {
            penOffset += _space * scale;
            continue;
        }
        const Glyph* glyph = glyphOf(code);
        // A character the font lacks takes no room and leaves previous as it was.
        if (glyph == nullptr) {
            continue;
        }
        const double pen = penOffset + glyph->kerningAfter(previous) * scale;
        const double end = pen + glyph->xAdvance * scale;
        // The line's first character always stays, so that every line makes progress.
        if (maxWidth > 0 && end - WRAP_TOLERANCE > maxWidth && at > start) {
            // Returning at instead of i leaves the glyph that did not fit unread, so the next line
            // starts with it; a line break, in contrast, is consumed above.
            return {at, width};
        }
        if (mesh != nullptr) {
            mesh->pushGlyph(quadOf(*glyph, x + pen, top, scale));
        }
        // The pen moves on by the kerned advance, so kerning shifts the rest of the line as well.
        penOffset = width = end;
        previous = glyph->code;
    }
    return {text.size(), width};
}

BitmapFont::GlyphQuad BitmapFont::quadOf(const Glyph& glyph, double penX, double top, double scale) const {
    // The offsets move only the quad, not the pen. yOffset counts down from the line's top: with
    // top 100, yOffset 5 and scale 2 the quad's y is 90.
    return {penX + glyph.xOffset * scale,
            top - glyph.yOffset * scale,
            glyph.width * scale,
            glyph.height * scale,
            glyph.uA,
            glyph.vA,
            glyph.uB,
            glyph.vB};
}
