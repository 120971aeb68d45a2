/*
 * Checks how DebugCanvas orders and clears two groups of shapes, pinned ones and drawn ones. Both
 * come out of one shapes() list with the pinned ones first, even when they were pinned later.
 */
#include "platform/DebugCanvas.h"

#include <gtest/gtest.h>

using platform::DebugCanvas;
using platform::DebugShape;

TEST(DebugCanvas, ClearKeepsOnlyThePinnedShapesWhichStayBelowTheOthers) {
    DebugCanvas canvas;
    canvas.drawLine(0x123456FF, 2, 0, 0, 10, 10);
    const DebugShape pinned[] = {{DebugShape::Kind::Line, 0xAAAAAA, 1, 1, 0, 0, 1, 1, 0}};
    canvas.pin(pinned);
    canvas.drawFilledCircle(0xFF0000, 0.7, 5, 20, 30);
    ASSERT_EQ(canvas.shapes().size(), 3u);
    EXPECT_EQ(canvas.shapes()[0].rgb, 0xAAAAAAu);
    EXPECT_EQ(canvas.shapes()[1].rgb, 0x3456FFu) << "colours are 24-bit";
    EXPECT_EQ(canvas.shapes()[2].kind, DebugShape::Kind::FilledCircle);
    EXPECT_EQ(canvas.shapes()[2].x1, 20);
    EXPECT_EQ(canvas.shapes()[2].radius, 5);

    canvas.clear();
    ASSERT_EQ(canvas.shapes().size(), 1u);
    EXPECT_EQ(canvas.shapes()[0].rgb, 0xAAAAAAu);

    canvas.drawLine(1, 1, 0, 0, 1, 1);
    // An empty list unpins the earlier shape at once, without a clear, while the line just drawn
    // stays.
    canvas.pin({});
    ASSERT_EQ(canvas.shapes().size(), 1u) << "re-pinning replaces the pinned shapes only";
    EXPECT_EQ(canvas.shapes()[0].rgb, 1u);
    canvas.clear();
    EXPECT_TRUE(canvas.shapes().empty());
}
