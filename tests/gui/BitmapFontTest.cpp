/*
 * Checks how a bitmap font reads its text descriptor, measures strings and places glyphs, using
 * small descriptors written out as strings, so no page image is needed. Each test loads a font,
 * then either measures a text or collects the quads that the layout pushes into a recording sink.
 * Measuring and laying out are held to the same advances and kernings, so a width expected in one
 * agrees with the pen positions in the other. Positions have y pointing up: the anchor is the top
 * of the first line, and later lines have smaller y. The tests share only constant strings and
 * tables, so they can run in any order.
 */
#include "orvik/gui/BitmapFont.h"

#include "orvik/gui/GuiError.h"
#include "orvik/math/V3.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using GlyphQuad = BitmapFont::GlyphQuad;

// A: advance 7, B: advance 6, W: advance 20, blank: 3; the pair A B kerns by -2. é (233) is absent.
const std::string FONT = "info face=\"Test\" size=10\n"
                         "common lineHeight=10 base=8 scaleW=100 scaleH=50 pages=1\n"
                         "page id=0 file=\"test_0.png\"\n"
                         "chars count=4\n"
                         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=8 xadvance=3\n"
                         "char id=65 x=10 y=20 width=6 height=8 xoffset=1 yoffset=2 xadvance=7\n"
                         "char id=66 x=20 y=20 width=5 height=8 xoffset=0 yoffset=2 xadvance=6\n"
                         "char id=87 x=30 y=20 width=19 height=8 xoffset=0 yoffset=2 xadvance=20\n"
                         "kernings count=1\n"
                         "kerning first=65 second=66 amount=-2\n";

// The page texture is null because measuring and laying out use only the numbers of the
// descriptor. A rejected descriptor leaves here as a GuiError.
BitmapFont loaded(const std::string& descriptor) {
    BitmapFont font;
    font.load(nullptr, descriptor);
    return font;
}

V3 sizeOf(const BitmapFont& font, const std::string& text) {
    // Starts from -1, which no measured size can be, so a component that calcSize() leaves
    // unwritten shows up in the comparison.
    V3 size(-1, -1, -1);
    font.calcSize(text, size);
    return size;
}

double widthOf(const BitmapFont& font, const std::string& text) { return sizeOf(font, text).x; }

// Keeps the quads in the order they are pushed. Blanks, line feeds and missing glyphs push
// nothing, so an index counts visible glyphs and not characters: in " A\n\nB" the B is quad 1.
struct RecordingSink final : BitmapFont::GlyphSink {
    std::vector<GlyphQuad> quads;
    void pushGlyph(const GlyphQuad& quad) override { quads.push_back(quad); }
};

std::vector<GlyphQuad> layout(const BitmapFont& font, const std::string& text, int32_t align, double anchorX,
                              double anchorY, double maxWidth, double scale) {
    RecordingSink sink;
    font.appendToMesh(sink, text, align, anchorX, anchorY, maxWidth, scale);
    return sink.quads;
}

// A maxWidth of -1 turns wrapping off, and lines are then aligned on the anchor itself instead of
// in a box.
std::vector<GlyphQuad> layout(const BitmapFont& font, const std::string& text) {
    return layout(font, text, BitmapFont::ALIGN_LEFT, 0, 0, -1, 1);
}

// ---- Reading the descriptor -------------------------------------------------------------------

struct DescriptorCase {
    // Also becomes the name of the test, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string descriptor;
    const char* text;
    double width; // of the text, in font units
};

// Must stay above the table: both are built at start-up in order of definition, and the table
// copies this text into its descriptors. The base of 5 also serves as the width of a blank when
// there is no glyph 32.
const std::string COMMON = "common lineHeight=10 base=5 scaleW=100 scaleH=50\n";

// The widths tell which lines were read. "AB" is 7 - 2 + 6 = 11 with its kerning and 13 without;
// "A A" is 7 + 5 + 7 = 19 with the base as blank and 17 with a glyph 32 of advance 3. Where a
// later B of advance 4 replaces the first, 11 is 7 + 4: had the old kerning survived, it would be
// 9.
const DescriptorCase DESCRIPTOR_CASES[] = {
    {"CrLfLineEnds",
     "common lineHeight=10 base=5 scaleW=100 scaleH=50\r\nchar id=65 xadvance=7\r\n"
     "char id=66 xadvance=6\r\nkerning first=65 second=66 amount=-2\r\n",
     "AB", 11},
    {"RepeatedBlanks", "common  lineHeight=10   base=5 scaleW=100  scaleH=50\nchar   id=65    xadvance=7  \n",
     "AA", 14},
    {"TabsAndBlanksBetweenFields",
     "common\tlineHeight=10 \t base=5\t\tscaleW=100\tscaleH=50\nchar\tid=65\t \txadvance=7\t\n", "AA", 14},
    {"IndentedLines", "  common lineHeight=10 base=5 scaleW=100 scaleH=50\n\t char id=65 xadvance=7\n", "AA",
     14},
    {"QuotedValuesKeepTheirBlanks",
     COMMON + "char id=65 letter=\"A\txadvance=99 x\" xadvance=7\nchar id=66 xadvance=6 letter=\"B "
              "xadvance=99\"\n",
     "AB", 13},
    {"UnknownTagsAndKeys",
     "info face=\"Two Words\" size=12\nfoo bar=1\n" + COMMON +
         "page id=0 file=\"x.png\"\nchars count=99\nchar id=65 colour=red xadvance=7 chnl=15\n",
     "A", 7},
    {"MissingValuesCountAsZero", COMMON + "char id=65 x=1\nchar id=66 xadvance=6\n", "AB", 6},
    {"CharWithoutIdIsSkipped", COMMON + "char x=1 xadvance=7\nchar id=66 xadvance=6\n", "AB", 6},
    {"IdOutOfRangeIsSkipped", COMMON + "char id=99999999999 xadvance=7\nchar id=66 xadvance=6\n", "B", 6},
    {"UnreadableValueCountsAsZero", COMMON + "char id=65 xadvance=abc\n", "AA", 0},
    {"NumberReadFromItsStart", COMMON + "char id=65.9 xadvance=7px\n", "A", 7},
    {"ValueSplitAtFirstEquals", COMMON + "char id=65 xadvance=7=9\n", "A", 7},
    {"LastLineWithoutLineFeed", COMMON + "char id=65 xadvance=7", "A", 7},
    {"KerningBeforeItsGlyphIsSkipped",
     COMMON + "char id=65 xadvance=7\nkerning first=65 second=66 amount=-2\nchar id=66 xadvance=6\n", "AB",
     13},
    {"KerningWithoutGlyphIsSkipped",
     COMMON + "kerning first=65 second=67 amount=-2\nchar id=65 xadvance=7\nchar id=67 xadvance=6\n", "AC",
     13},
    {"KerningAfterANegativeCodeIsSkipped",
     COMMON + "char id=65 xadvance=7\nkerning first=-1 second=65 amount=-2\n", "A A", 19},
    {"KerningWithoutAmountIsSkipped",
     COMMON + "char id=65 xadvance=7\nchar id=66 xadvance=6\nkerning first=65 second=66\n", "AB", 13},
    {"LaterCharReplacesEarlierWithItsKerning",
     COMMON + "char id=65 xadvance=7\nchar id=66 xadvance=6\nkerning first=65 second=66 amount=-2\n"
              "char id=66 xadvance=4\n",
     "AB", 11},
    {"BlankIsBaseWithoutGlyph32", COMMON + "char id=65 xadvance=7\n", "A A", 19},
    {"BlankIsItsGlyphAdvance", COMMON + "char id=32 xadvance=3\nchar id=65 xadvance=7\n", "A A", 17},
    {"CommonAfterTheChars", "char id=65 xadvance=7\n" + COMMON, "A A", 19},
};

// Found by GoogleTest through the argument's type; without it a failure would print the raw bytes
// of the struct.
void PrintTo(const DescriptorCase& c, std::ostream* out) { *out << c.name; }

class DescriptorTest : public testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorTest, MeasuresAsRead) {
    const DescriptorCase& c = GetParam();
    const BitmapFont font = loaded(c.descriptor);
    EXPECT_DOUBLE_EQ(widthOf(font, c.text), c.width);
    // Every case in the table gives a lineHeight of 10, so this also shows that the common line
    // was read, wherever it stands in the descriptor.
    EXPECT_DOUBLE_EQ(font.lineHeight(), 10);
}

INSTANTIATE_TEST_SUITE_P(Odd, DescriptorTest, testing::ValuesIn(DESCRIPTOR_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BitmapFontLoad, RejectsDescriptorWithoutUsableCommonLine) {
    // Line height and both page sizes must be present, readable and above zero. The page sizes
    // divide the texture coordinates, so a zero there would spoil every quad. The nan case matters
    // because a NaN fails every comparison, and a plain test for "zero or less" would let it
    // through.
    const char* descriptors[] = {
        "",
        "char id=65 xadvance=7\n",
        "common base=5 scaleW=100 scaleH=50\n",
        "common lineHeight=0 base=5 scaleW=100 scaleH=50\n",
        "common lineHeight=10 base=5 scaleH=50\n",
        "common lineHeight=10 base=5 scaleW=100 scaleH=abc\n",
        "common lineHeight=10 base=5 scaleW=-100 scaleH=50\n",
        "common lineHeight=nan base=5 scaleW=100 scaleH=50\n",
    };
    for (const char* descriptor : descriptors) {
        BitmapFont font;
        EXPECT_THROW(font.load(nullptr, descriptor), GuiError) << descriptor;
    }
}

TEST(BitmapFontLoad, KeepsTheTextureAndReplacesAnEarlierLoad) {
    BitmapFont font = loaded(FONT);
    // Any address serves: the font only keeps the page texture for the text node.
    auto* page = reinterpret_cast<CTXTexture*>(&font);
    font.load(page, COMMON + "char id=66 xadvance=6\n");
    EXPECT_EQ(font.texGlyphs(), page);
    EXPECT_FALSE(font.hasGlyph(U'A'));
    EXPECT_TRUE(font.hasGlyph(U'B'));
    // The new descriptor has no glyph 32, so the blank is the base of 5; a blank left over from
    // the first load would be 3.
    EXPECT_DOUBLE_EQ(font.space(), 5);
}

// ---- Measuring ---------------------------------------------------------------------------------

struct MeasureCase {
    const char* text;
    double width;
    // A count, not a height: the test multiplies it by FONT's line height of 10.
    double lines;
};

TEST(BitmapFontMeasure, WidestLineAndLineCount) {
    const BitmapFont font = loaded(FONT);
    // A line feed ends a line without opening another, so "A\n" is one line and a lone "\n" is one
    // of no width, while the empty text has none. "A B" is 7 + 3 - 2 + 6 = 14: the kerning looks
    // back to the last glyph found, not to the blank between. Leading blanks count in full: "  AB"
    // is 3 + 3 + 11 = 17.
    const MeasureCase cases[] = {
        {"", 0, 0},
        {"A", 7, 1},
        {"A\n", 7, 1},
        {"A\n\nA", 7, 3},
        {"\n", 0, 1},
        {"AB", 11, 1},
        {"AB  ", 11, 1}, // trailing blanks do not count
        {"  AB", 17, 1}, // leading blanks do
        {"A B", 14, 1},  // the pair kerns across a blank
        {"A\xC3\xA9"
         "B",
         11, 1}, // and across a missing glyph (é)
        {"A\xFF\xFE"
         "B",
         11, 1},           // malformed bytes are missing glyphs
        {"AB\xC3", 11, 1}, // so is a sequence cut short
        {"A\tB", 14, 1},   // control characters are blanks
        {"B\nAAA\nA", 21, 3},
    };
    for (const MeasureCase& c : cases) {
        const V3 size = sizeOf(font, c.text);
        EXPECT_DOUBLE_EQ(size.x, c.width) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(size.y, c.lines * 10) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(size.z, 0) << '"' << c.text << '"';
    }
}

// ---- Laying out --------------------------------------------------------------------------------

TEST(BitmapFontLayout, EmptyTextAndBlanksPushNothing) {
    const BitmapFont font = loaded(FONT);
    // The last text is é, well formed but absent from the font: it is left out, with no substitute
    // drawn for it.
    for (const char* text : {"", "   ", "\n\n", "\xC3\xA9"}) {
        EXPECT_TRUE(layout(font, text).empty()) << text;
    }
}

TEST(BitmapFontLayout, GlyphQuadFromPenLineTopAndPage) {
    const BitmapFont font = loaded(FONT);
    const auto quads = layout(font, "A", BitmapFont::ALIGN_LEFT, 10, 20, -1, 2);
    ASSERT_EQ(quads.size(), 1u);
    const GlyphQuad& a = quads[0];
    EXPECT_DOUBLE_EQ(a.left, 12); // pen + xoffset × scale
    EXPECT_DOUBLE_EQ(a.top, 16);  // line top − yoffset × scale
    EXPECT_DOUBLE_EQ(a.width, 12);
    EXPECT_DOUBLE_EQ(a.height, 16);
    // Texture coordinates are the glyph's box divided by the page size of 100 × 50 and ignore the
    // scale: 10/100, 20/50, (10 + 6)/100 and (20 + 8)/50.
    EXPECT_DOUBLE_EQ(a.uA, 0.1);
    EXPECT_DOUBLE_EQ(a.vA, 0.4);
    EXPECT_DOUBLE_EQ(a.uB, 0.16);
    EXPECT_DOUBLE_EQ(a.vB, 0.56);
}

TEST(BitmapFontLayout, LinesRunDownFromTheAnchor) {
    const BitmapFont font = loaded(FONT);
    // The empty line in the middle pushes no quad but still takes a full line height, which puts B
    // on the third line.
    const auto quads = layout(font, " A\n\nB", BitmapFont::ALIGN_LEFT, 0, 100, -1, 0.5);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_DOUBLE_EQ(quads[0].left, 2); // after a leading blank: (3 + 1) × 0.5
    EXPECT_DOUBLE_EQ(quads[0].top, 99);
    EXPECT_DOUBLE_EQ(quads[1].left, 0);
    EXPECT_DOUBLE_EQ(quads[1].top, 89); // third line: 100 − 2 × 10 × 0.5 − 2 × 0.5
}

TEST(BitmapFontLayout, KerningAtHalfScaleMovesTheSecondGlyphOneUnitLeft) {
    const BitmapFont kerned = loaded(FONT);
    const BitmapFont plain = loaded(COMMON + "char id=65 xadvance=7\nchar id=66 xadvance=6\n");
    // B has no xoffset, so its left edge is the pen: (7 - 2) × 0.5 = 2.5 here and 7 × 0.5 = 3.5
    // without kerning. The half units must not be rounded away.
    const double kernedB = layout(kerned, "AB", BitmapFont::ALIGN_LEFT, 0, 0, -1, 0.5)[1].left;
    const double plainB = layout(plain, "AB", BitmapFont::ALIGN_LEFT, 0, 0, -1, 0.5)[1].left;
    EXPECT_DOUBLE_EQ(plainB - kernedB, 1);
    EXPECT_DOUBLE_EQ(widthOf(plain, "AB") - widthOf(kerned, "AB"), 2);
}

// Pairs are kept per second glyph, each after its own first one; a repeated pair replaces the
// earlier amount.
TEST(BitmapFontLayout, EachKerningPairAppliesOnlyAfterItsFirstGlyphAndTheLastOfARepeatWins) {
    // FONT announces one kerning, yet the lines added after it are read as well. The last amount
    // for A B replaces the first, giving 3 and not a sum of 5.
    const BitmapFont font = loaded(FONT + "kerning first=87 second=66 amount=-1\n"
                                          "kerning first=32 second=66 amount=-4\n"
                                          "kerning first=65 second=66 amount=-3\n");
    const BitmapFont plain = loaded(COMMON + "char id=65 xadvance=7\nchar id=66 xadvance=6\n"
                                             "char id=87 xadvance=20\n");
    EXPECT_DOUBLE_EQ(widthOf(plain, "AB") - widthOf(font, "AB"), 3);
    EXPECT_DOUBLE_EQ(widthOf(plain, "WB") - widthOf(font, "WB"), 1);
    // B carries pairs for A, W and the blank, but none after another B, so nothing may be taken
    // off here.
    EXPECT_DOUBLE_EQ(widthOf(plain, "BB") - widthOf(font, "BB"), 0);
}

TEST(BitmapFontLayout, KerningAppliesAcrossMissingGlyphAndBlank) {
    const BitmapFont font = loaded(FONT);
    // The missing glyph takes no width and does not interrupt the pair: B stands at 7 - 2 = 5.
    // With a blank between, it stands at 7 + 3 - 2 = 8.
    EXPECT_DOUBLE_EQ(layout(font, "A\xC3\xA9"
                                  "B")[1]
                         .left,
                     5);
    EXPECT_DOUBLE_EQ(layout(font, "A B")[1].left, 8);
    EXPECT_DOUBLE_EQ(layout(font, "A\nB")[1].left, 0); // not across a line break
}

TEST(BitmapFontLayout, CentredLinesAreCentredOnTheAnchor) {
    const BitmapFont font = loaded(FONT);
    const auto quads = layout(font, "A\nAAA \n  B", BitmapFont::ALIGN_CENTER, 50, 0, -1, 1);
    ASSERT_EQ(quads.size(), 5u);
    // Taking off A's xoffset of 1 gives the pen position, here and in the tests below. B has no
    // xoffset and is compared directly.
    EXPECT_DOUBLE_EQ(quads[0].left - 1, 50 - 3.5);  // A: pen at the centre − 7/2
    EXPECT_DOUBLE_EQ(quads[1].left - 1, 50 - 10.5); // AAA: trailing blank not counted
    EXPECT_DOUBLE_EQ(quads[4].left, 50 - 6 + 6);    // "  B" is 12 wide, B after 6 of blanks
}

TEST(BitmapFontLayout, RightAlignedLinesEndAtTheAnchor) {
    const BitmapFont font = loaded(FONT);
    const auto quads = layout(font, "AB\nB", BitmapFont::ALIGN_RIGHT, 50, 0, -1, 2);
    ASSERT_EQ(quads.size(), 3u);
    // "AB" is 11 units, 22 at scale 2, so the pen starts at 28; the last 2 is A's xoffset, scaled
    // too.
    EXPECT_DOUBLE_EQ(quads[0].left, 50 - 22 + 2);
    EXPECT_DOUBLE_EQ(quads[2].left, 50 - 12);
}

TEST(BitmapFontLayout, BoxAlignmentCentresInTheBox) {
    const BitmapFont font = loaded(FONT);
    // With a maxWidth the anchor is the left edge of a box, here from 10 to 50: lines centre on 30
    // and right-aligned ones end at 50.
    const auto centred = layout(font, "A\nAA", BitmapFont::ALIGN_CENTER, 10, 0, 40, 1);
    EXPECT_DOUBLE_EQ(centred[0].left - 1, 30 - 3.5);
    EXPECT_DOUBLE_EQ(centred[1].left - 1, 30 - 7);
    const auto right = layout(font, "A", BitmapFont::ALIGN_RIGHT, 10, 0, 40, 1);
    EXPECT_DOUBLE_EQ(right[0].left - 1, 50 - 7);
    const auto left = layout(font, "A", 5, 10, 0, 40, 1); // any other value aligns left
    EXPECT_DOUBLE_EQ(left[0].left - 1, 10);
}

struct WrapCase {
    const char* name;
    const char* text;
    double maxWidth;
    double scale;
    std::vector<double> lineOfGlyph; // per quad, its line index
};

TEST(BitmapFontLayout, WrapsPerGlyphWithTolerance) {
    const BitmapFont font = loaded(FONT);
    const WrapCase cases[] = {
        {"fits", "AAAA", 28, 1, {0, 0, 0, 0}},
        {"withinTolerance", "AA", 13.96, 1, {0, 0}},
        {"pastTolerance", "AA", 13.9, 1, {0, 1}},
        {"scaled", "AAAA", 14.5, 0.5, {0, 0, 0, 0}},
        {"scaledExactFit", "AAAA", 14, 0.5, {0, 0, 0, 0}},
        {"scaledPast", "AAAA", 13.9, 0.5, {0, 0, 0, 1}},
        {"blanksBeforeTheBreak", "AA  AA", 20, 1, {0, 0, 1, 1}},
        {"kerningCounts", "ABAB", 22, 1, {0, 0, 0, 0}}, // 26 wide unkerned
        {"lineFeedsStillBreak", "A\nA", 100, 1, {0, 1}},
        {"tooWideGlyphAlone", "WA", 10, 1, {0, 1}},
        {"tooWideGlyphAfterOthers", "AWA", 10, 1, {0, 1, 2}},
        {"tooWideGlyphsInARow", "WWW", 10, 1, {0, 1, 2}},
        {"tooWideAfterBlanks", "  W", 10, 1, {1}},
    };
    for (const WrapCase& c : cases) {
        const auto quads = layout(font, c.text, BitmapFont::ALIGN_LEFT, 0, 0, c.maxWidth, c.scale);
        // Must stop the test on a mismatch, because the loop below indexes the expected lines by
        // quad.
        ASSERT_EQ(quads.size(), c.lineOfGlyph.size()) << c.name;
        for (std::size_t k = 0; k < quads.size(); ++k) {
            // A, B and W all have a yoffset of 2, so adding it back gives the top of the line.
            // With the anchor at 0, line n must lie at -10 × n × scale.
            const double lineTop = quads[k].top + 2 * c.scale;
            EXPECT_DOUBLE_EQ(lineTop, -c.lineOfGlyph[k] * 10 * c.scale) << c.name << " glyph " << k;
        }
    }
}

TEST(BitmapFontLayout, WrappedLinesStartAtTheBoxEdgeAndCentreOnTheirOwnWidth) {
    const BitmapFont font = loaded(FONT);
    // Two glyphs take 14 of the 15 units and the third moves to the next line, starting again at
    // the box edge of 5.
    const auto left = layout(font, "AAA", BitmapFont::ALIGN_LEFT, 5, 0, 15, 1);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_DOUBLE_EQ(left[2].left - 1, 5);
    // The box runs from 5 to 20, so its centre is 12.5. Each wrapped line is centred by its own
    // width, 14 and 7, and not as a block by the widest.
    const auto centred = layout(font, "AAA", BitmapFont::ALIGN_CENTER, 5, 0, 15, 1);
    EXPECT_DOUBLE_EQ(centred[0].left - 1, 12.5 - 7);   // "AA" centred in the box
    EXPECT_DOUBLE_EQ(centred[2].left - 1, 12.5 - 3.5); // "A" centred in the box
    // A line kept whole by the wrap tolerance is centred on its whole width.
    const auto withinTolerance = layout(font, "AA", BitmapFont::ALIGN_CENTER, 0, 0, 13.96, 1);
    ASSERT_EQ(withinTolerance.size(), 2u);
    EXPECT_DOUBLE_EQ(withinTolerance[0].left - 1, 6.98 - 7);
    // Equal tops show that the second A was not wrapped.
    EXPECT_DOUBLE_EQ(withinTolerance[1].top, withinTolerance[0].top);
}

} // namespace
