// The committed game font against the game's texts: every character is there, cleanly on the page,
// and the texts fit the screen at the scales the game draws them.
#include "game/BakedImage.h"
#include "game/Text.h"
#include "game/screens/ScreenLayout.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/math/V3.h"
#include "util/Assets.h"
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* DESCRIPTOR_PATH = "font/dejavu-sans.fnt";
constexpr const char* PAGE_PATH = "font/dejavu-sans_0.lxt";

class TextFontTest : public testing::Test {
protected:
    void SetUp() override {
        const auto descriptor = Assets::findText(DESCRIPTOR_PATH);
        ASSERT_TRUE(descriptor.has_value());
        font.load(nullptr, *descriptor);
    }

    V3 sizeOf(const std::string& text) const {
        V3 size;
        font.calcSize(text, size);
        return size;
    }

    BitmapFont font;
};

TEST_F(TextFontTest, HasAGlyphForEveryCharacterOfEveryText) {
    for (const std::string_view language : Text::LANGUAGE_CODES) {
        const Text texts(language);
        for (const auto field : Text::FIELDS) {
            const std::string& text = texts.*field;
            for (std::size_t i = 0; i < text.size();) {
                const char32_t code = Utf8::next(text, i);
                EXPECT_TRUE(code <= U' ' || font.hasGlyph(code))
                    << language << ": no glyph for U+" << std::hex << static_cast<uint32_t>(code) << " in \""
                    << text << '"';
            }
        }
    }
    for (char32_t code = U'!'; code <= U'~'; ++code) {
        EXPECT_TRUE(font.hasGlyph(code)) << static_cast<char>(code);
    }
    for (std::size_t i = 0; i < Text::EXTRA_FONT_CHARACTERS.size();) {
        const char32_t code = Utf8::next(Text::EXTRA_FONT_CHARACTERS, i);
        EXPECT_TRUE(font.hasGlyph(code)) << "no glyph for U+" << std::hex << static_cast<uint32_t>(code);
    }
}

// Panel and status texts are drawn at min(1, w/1200), so a line up to 1200 font units wide fits
// every screen; mode titles at w/800 between the selector's buttons, whose inner edges lie at
// ±(w/3 − 40): narrowest on a 360-wide screen; button labels at 0.4 on a 130 × 100 face.
// The layout reserves the status text's band in lines of the font.
TEST_F(TextFontTest, TheLayoutKnowsTheFontsLineHeight) {
    EXPECT_EQ(font.lineHeight(), ScreenLayout::LINE_HEIGHT);
}

TEST_F(TextFontTest, TextsFitTheScreenAtTheirScales) {
    constexpr double narrowestScreen = 360;
    const double titleRoom = 2 * (narrowestScreen / 3 - 40) / (narrowestScreen / 800);
    for (const std::string_view language : Text::LANGUAGE_CODES) {
        const Text t(language);
        for (const auto field : Text::FIELDS) {
            EXPECT_LE(sizeOf(t.*field).x, 1200) << language << ": " << t.*field;
        }
        for (const std::string& title : {t.easyMode, t.normalMode, t.hardMode}) {
            EXPECT_LE(sizeOf(title).x, titleRoom) << language << ": " << title;
        }
        for (const std::string& label : {t.yes, t.later, t.no}) {
            const V3 size = sizeOf(label);
            EXPECT_LE(size.x * 0.4, 130) << language << ": " << label;
            EXPECT_LE(size.y * 0.4, 100) << language << ": " << label;
        }
    }
}

struct QuadCapture final : BitmapFont::GlyphSink {
    std::vector<BitmapFont::GlyphQuad> quads;
    void pushGlyph(const BitmapFont::GlyphQuad& quad) override { quads.push_back(quad); }
};

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }

// White at its coverage, once decoded to premultiplied colour: r = g = b = a.
bool isWhiteWithAlpha(uint32_t argb) {
    const uint32_t a = alphaOf(argb);
    return ((argb >> 16) & 0xFF) == a && ((argb >> 8) & 0xFF) == a && (argb & 0xFF) == a;
}

// Whether the glyph's rectangle lies on the page, holds ink, and has a transparent outer ring,
// so that filtering at its edges picks up nothing of its neighbours.
::testing::AssertionResult isCleanGlyph(const platform::Bitmap& page, const BitmapFont::GlyphQuad& quad) {
    const auto x0 = static_cast<int32_t>(std::lround(quad.uA * page.width()));
    const auto y0 = static_cast<int32_t>(std::lround(quad.vA * page.height()));
    const auto x1 = static_cast<int32_t>(std::lround(quad.uB * page.width()));
    const auto y1 = static_cast<int32_t>(std::lround(quad.vB * page.height()));
    if (x0 < 0 || y0 < 0 || x1 > page.width() || y1 > page.height() || x1 - x0 < 3 || y1 - y0 < 3) {
        return ::testing::AssertionFailure() << "rectangle " << x0 << "," << y0 << " to " << x1 << "," << y1
                                             << " is off the page or too small";
    }
    uint32_t ink = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint32_t alpha = alphaOf(page.pixel(x, y));
            const bool edge = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
            if (edge && alpha != 0) {
                return ::testing::AssertionFailure() << "ink on the edge at " << x << "," << y;
            }
            ink += alpha;
        }
    }
    if (ink == 0) {
        return ::testing::AssertionFailure() << "no ink at " << x0 << "," << y0;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(TextFontTest, PageHoldsEveryGlyphOfTheTextsInItsRectangle) {
    const platform::Bitmap page = bakedImage(PAGE_PATH);
    const std::string common =
        "scaleW=" + std::to_string(page.width()) + " scaleH=" + std::to_string(page.height());
    EXPECT_NE(Assets::findText(DESCRIPTOR_PATH)->find(common), std::string_view::npos) << common;
    EXPECT_TRUE(std::all_of(page.pixels().begin(), page.pixels().end(), isWhiteWithAlpha));

    QuadCapture capture;
    for (const std::string_view language : Text::LANGUAGE_CODES) {
        const Text texts(language);
        for (const auto field : Text::FIELDS) {
            font.appendToMesh(capture, texts.*field);
        }
    }
    std::string ascii;
    for (char c = '!'; c <= '~'; ++c) {
        ascii += c;
    }
    font.appendToMesh(capture, ascii);
    font.appendToMesh(capture, Text::EXTRA_FONT_CHARACTERS);
    for (const auto& quad : capture.quads) {
        EXPECT_TRUE(isCleanGlyph(page, quad));
    }
}

TEST(Assets, UnknownPathIsNotFound) {
    EXPECT_FALSE(Assets::find("font/none.fnt").has_value());
    EXPECT_FALSE(Assets::findText("").has_value());
}

} // namespace
