// The committed game font against the game's texts: every character is there, and the texts fit
// the screen at the scales the game draws them.
#include "game/Text.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/math/V3.h"
#include "util/Assets.h"
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr const char* DESCRIPTOR_PATH = "font/dejavu-sans.fnt";
constexpr const char* PAGE_PATH = "font/dejavu-sans_0.png";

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
                    << language << ": no glyph for U+" << std::hex
                    << static_cast<uint32_t>(code) << " in \"" << text << '"';
            }
        }
    }
    for (char32_t code = U'!'; code <= U'~'; ++code) {
        EXPECT_TRUE(font.hasGlyph(code)) << static_cast<char>(code);
    }
}

// Panel and status texts are drawn at min(1, w/1200), so a line up to 1200 font units wide fits
// every screen; mode titles at w/800 between the selector's buttons, whose inner edges lie at
// ±(w/3 − 40): narrowest on a 360-wide screen; button labels at 0.4 on a 130 × 100 face.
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

uint32_t bigEndian(std::span<const uint8_t> bytes, std::size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

TEST_F(TextFontTest, PageIsA32BitPngOfTheDescribedSize) {
    const auto page = Assets::find(PAGE_PATH);
    ASSERT_TRUE(page.has_value());
    ASSERT_GT(page->size(), 26u);
    EXPECT_EQ(std::string(page->begin() + 12, page->begin() + 16), "IHDR");
    const std::string descriptor(*Assets::findText(DESCRIPTOR_PATH));
    const std::string common = "scaleW=" + std::to_string(bigEndian(*page, 16)) +
                               " scaleH=" + std::to_string(bigEndian(*page, 20));
    EXPECT_NE(descriptor.find(common), std::string::npos) << common;
    EXPECT_EQ((*page)[24], 8);  // bits per channel
    EXPECT_EQ((*page)[25], 6);  // red, green, blue and alpha
}

TEST(Assets, UnknownPathIsNotFound) {
    EXPECT_FALSE(Assets::find("font/none.fnt").has_value());
    EXPECT_FALSE(Assets::findText("").has_value());
}

} // namespace
