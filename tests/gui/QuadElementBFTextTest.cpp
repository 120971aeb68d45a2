/*
 * Checks text nodes drawn with a bitmap font: the size they take from text and scale, when their
 * glyphs are laid out again, where the glyph corners land, and what happens without glyphs,
 * without a font or after disposal. The fixture loads one small font description, the tests draw a
 * node through drawTree, and results are read from the node's layout counter, the recorded GPU
 * calls or the vertices the batch uploaded last.
 */
#include "orvik/gui/QuadElementBFText.h"

#include "gui/QuadElementFixture.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Op = platform::RecordingGpu::Op;

// A: page (10, 20), 6 × 8, x offset 1, y offset 2, advance 7; B: advance 6; the pair A B kerns by
// -2; lines are 10 high; the page is 100 × 50.
const std::string FONT = "common lineHeight=10 base=8 scaleW=100 scaleH=50 pages=1\n"
                         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=8 xadvance=3\n"
                         "char id=65 x=10 y=20 width=6 height=8 xoffset=1 yoffset=2 xadvance=7\n"
                         "char id=66 x=20 y=20 width=5 height=8 xoffset=0 yoffset=2 xadvance=6\n"
                         "kerning first=65 second=66 amount=-2\n";

class QuadElementBFTextTest : public QuadElementFixture {
protected:
    // No page texture is given; sizes, layouts and vertices come out without one. The test of the
    // bound texture loads its own font.
    QuadElementBFTextTest() { font.load(nullptr, FONT); }

    // Glyph layouts caused by one forced draw.
    int32_t rebuildsInDraw(QuadElementBFText& node) {
        // The counter runs on from draw to draw, so the difference is taken. The draw is forced,
        // so a result of 0 means that recomputing the node did not lay out its glyphs.
        const int32_t before = node.layoutCount();
        drawTree(node, true);
        return node.layoutCount() - before;
    }

    BitmapFont font;
};

TEST_F(QuadElementBFTextTest, SizeFollowsTextAndScale) {
    QuadElementBFText text("AB\nA", BitmapFont::ALIGN_LEFT, &font, 0.5);
    // The widest line sets the width: A and B advance 7 - 2 + 6 = 11, halved 5.5, while the lone A
    // gives 3.5. Two lines of 10, halved, make the height.
    EXPECT_DOUBLE_EQ(text.width(), 5.5);
    EXPECT_DOUBLE_EQ(text.height(), 10);
    text.setScale(2);
    EXPECT_DOUBLE_EQ(text.scale(), 2);
    // The new scale replaces the 0.5 instead of multiplying it: 11 * 2 and 20 * 2.
    EXPECT_DOUBLE_EQ(text.width(), 22);
    EXPECT_DOUBLE_EQ(text.height(), 40);
    text.setText("");
    EXPECT_DOUBLE_EQ(text.width(), 0);
    EXPECT_DOUBLE_EQ(text.height(), 0);
}

TEST_F(QuadElementBFTextTest, WithoutAutoSizeTheOwnerGivesTheSize) {
    QuadElementBFText text("AB", BitmapFont::ALIGN_LEFT, &font, 1, false);
    EXPECT_DOUBLE_EQ(text.width(), 0);
    text.setSize(100, 50);
    text.setText("ABAB");
    text.setScale(3);
    // Sized by its text the node would now be 22 * 3 = 66 wide and 30 high; the owner's size
    // stands.
    EXPECT_DOUBLE_EQ(text.width(), 100);
    EXPECT_DOUBLE_EQ(text.height(), 50);
}

TEST_F(QuadElementBFTextTest, GlyphMeshIsRebuiltOnlyWhenTextOrScaleChanges) {
    QuadElementBFText text("AB", BitmapFont::ALIGN_CENTER, &font);
    EXPECT_EQ(rebuildsInDraw(text), 1);
    EXPECT_EQ(rebuildsInDraw(text), 0);

    text.setText("AB");
    EXPECT_FALSE(text.dirty());
    // Position, colours and the axis scales leave the glyph layout as it is, so even a forced draw
    // reuses it.
    text.setPosition(30, 40).setRGBAMul(2, 2, 2, 1).setAlpha(0.5);
    text.setScaleX(2);
    text.setScaleY(3);
    EXPECT_EQ(rebuildsInDraw(text), 0);

    text.setText("BA");
    EXPECT_TRUE(text.dirty());
    EXPECT_EQ(rebuildsInDraw(text), 1);
    // The font scale is still 1, since setScaleX and setScaleY do not touch it, so this is no
    // change.
    text.setScale(1);
    EXPECT_EQ(rebuildsInDraw(text), 0);
    text.setScale(0.5);
    EXPECT_EQ(rebuildsInDraw(text), 1);
}

TEST_F(QuadElementBFTextTest, CentredLinesAreCentredOnTheNodesMiddle) {
    // At scale 0.5 the box is 5.5 × 10; the first line is 5.5 wide, the second 3.5.
    QuadElementBFText text("AB\nA", BitmapFont::ALIGN_CENTER, &font, 0.5);
    gpu->clearCalls();
    drawTree(text);
    EXPECT_EQ(gpu->count(Op::DrawTriangles), 1);
    struct Corner {
        float left, top, u, v;
    };
    // The node sits at the world origin, so these are also world positions, y up. The box is 10
    // high and A's y offset of 2 is halved, hence 9; the second line starts 5 lower, hence 4.
    // Texture coordinates are page position over page size: for A 10 / 100 and 20 / 50.
    const Corner expected[] = {
        {0.5f, 9, 0.1f, 0.4f}, // A: pen 0, offset 0.5, hanging 1 below the top
        {2.5f, 9, 0.2f, 0.4f}, // B: pen 3.5 less the kerning's 1
        {1.5f, 4, 0.1f, 0.4f}, // A on the second line: pen 2.75 - 1.75
    };
    // The top-left corner is the second of each glyph's four.
    for (std::size_t glyph = 0; glyph < 3; ++glyph) {
        const std::vector<float> corner = batchVertex(4 * glyph + 1);
        ASSERT_FALSE(corner.empty());
        EXPECT_FLOAT_EQ(corner[0], screenX(expected[glyph].left)) << glyph;
        EXPECT_FLOAT_EQ(corner[1], screenY(expected[glyph].top)) << glyph;
        EXPECT_FLOAT_EQ(corner[8], expected[glyph].u) << glyph;
        EXPECT_FLOAT_EQ(corner[9], expected[glyph].v) << glyph;
    }
}

TEST_F(QuadElementBFTextTest, TextWithoutGlyphsDrawsNothingAlsoAfterAText) {
    QuadElementBFText text("", BitmapFont::ALIGN_LEFT, &font);
    const auto drawCalls = [&] {
        gpu->clearCalls();
        // The node counts as drawn even when it has no triangles to send.
        EXPECT_EQ(drawTree(text), 1);
        return gpu->count(Op::DrawTriangles);
    };
    EXPECT_EQ(drawCalls(), 0);
    text.setText("A");
    EXPECT_EQ(drawCalls(), 1);
    text.setText(" \xC3\xA9"); // a blank and a character the font lacks
    // The blank has an advance but a 0 × 0 page rectangle, so it gives no quad, and the A of the
    // previous draw must be gone.
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(QuadElementBFTextTest, DrawsThroughThePageTextureAndIsNeverCulled) {
    CTXTexture page;
    platform::Bitmap pixels(100, 50);
    page.uploadBitmapData(pixels);
    BitmapFont pagedFont;
    pagedFont.load(&page, FONT);
    QuadElementBFText text("AB", BitmapFont::ALIGN_LEFT, &pagedFont);
    // Far beyond the left screen edge, where a plain node with a size would be culled.
    text.setPosition(-10000, 0).setRGBAMul(0.5, 0.25, 2, 1);
    gpu->clearCalls();
    EXPECT_EQ(drawTree(text), 1);
    EXPECT_EQ(gpu->count(Op::DrawTriangles), 1);
    EXPECT_EQ(gpu->texture(0), page.texHandle);
    const std::vector<float> corner = batchVertex(0);
    ASSERT_FALSE(corner.empty());
    // Values 4 to 7 of a vertex are the colour; the 2 shows that it is not clamped to 1.
    EXPECT_EQ(std::vector<float>(corner.begin() + 4, corner.begin() + 8),
              (std::vector<float>{0.5f, 0.25f, 2, 1}));
}

TEST_F(QuadElementBFTextTest, WithoutFontNothingOfTheSubtreeIsDrawn) {
    QuadElementBFText text("AB", BitmapFont::ALIGN_LEFT, nullptr);
    QuadElement child;
    text.setName("text");
    child.setName("child").addToParent(text);
    record(text, QuadElement::EVENT_ENTER_DRAWING);
    record(child, QuadElement::EVENT_ENTER_DRAWING);
    EXPECT_EQ(drawTree(text), 0);
    // The event comes before the missing font ends the draw; the child is not entered.
    EXPECT_EQ(log, (std::vector<std::string>{"text:" + std::string(QuadElement::EVENT_ENTER_DRAWING)}));
    EXPECT_DOUBLE_EQ(text.width(), 0);
}

TEST_F(QuadElementBFTextTest, TopAndBottomOfTheScaledNode) {
    QuadElementBFText text("A\nA", BitmapFont::ALIGN_LEFT, &font);
    text.setPosition(0, 10).setScaleY(2);
    EXPECT_DOUBLE_EQ(text.bottom(), 10);
    // Two lines of 10, doubled, are 40 high, and the node extends upwards from y 10.
    EXPECT_DOUBLE_EQ(text.top(), 50);
}

TEST_F(QuadElementBFTextTest, DisposeFreesTheGlyphMeshToo) {
    QuadElementBFText text("AB", BitmapFont::ALIGN_LEFT, &font);
    const std::size_t resources = CTX::ctx().managedList().size();
    text.dispose();
    // The mesh is in the managed list without a draw having happened, so disposal takes one entry
    // away.
    EXPECT_EQ(CTX::ctx().managedList().size(), resources - 1);
    EXPECT_EQ(drawTree(text), 0);
}

} // namespace
