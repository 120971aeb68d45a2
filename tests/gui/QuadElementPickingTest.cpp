/*
 * Checks which node a pick ray finds in a small scene of overlapping, hidden and culled nodes, and
 * what the search leaves behind in events and pick records. The scene is built and drawn once in
 * the constructor, because picking works on the transforms of the last draw; tests that change a
 * node draw again before they expect another answer. Handlers on the nodes write to the shared
 * log, which shows where the press was fired and in which order.
 */
#include "orvik/gui/QuadElement.h"

#include "gui/QuadElementFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string PRESSED(QuadElement::PICK_STATUS_MOUSE_PRESSED);
const std::string HOVER(QuadElement::PICK_STATUS_MOUSE_HOVER);

// A bar of two overlapping buttons, the later one with a label that takes no presses, a hidden
// panel with a button and a node off the screen's left edge with a child placed on screen. World
// rectangles: a x -100..-20, y 20..100; b x -60..20, y 20..100; the label x -40..0, y 50..70; the
// hidden button and the culled node's child x 100..150, y 0..50 and y -150..-100.
class PickingScene : public QuadElementFixture {
protected:
    // Positions are relative to the parent: with bar at (0, 100), a at (-100, -80) lands on world
    // (-100, 20). The culled node lands on (-1000, -150), and its child's x of 1100 brings that
    // child back to 100.
    PickingScene() {
        named(bar, "bar").setPosition(0, 100);
        named(a, "a").setSize(80, 80).setPosition(-100, -80).addToParent(bar);
        named(b, "b").setSize(80, 80).setPosition(-60, -80).addToParent(bar);
        named(label, "label").setSize(40, 20).setPosition(20, 30).addToParent(b);
        // A mask of 0 shares no bit with any pick bits, so a press on the label falls through to b
        // beneath it.
        label.pickingMask = 0;
        named(hiddenPanel, "hiddenPanel").setPosition(100, -100).addToParent(bar);
        named(hiddenButton, "hiddenButton").setSize(50, 50).addToParent(hiddenPanel);
        hiddenPanel.setVisible(false);
        named(culled, "culled").setSize(50, 50).setPosition(-1000, -250).addToParent(bar);
        named(culledChild, "culledChild").setSize(50, 50).setPosition(1100, 0).addToParent(culled);
        for (QuadElement* node : {&bar, &a, &b, &label, &hiddenPanel, &hiddenButton, &culled, &culledChild}) {
            record(*node, QuadElement::PICK_STATUS_MOUSE_PRESSED);
        }
        // Without this draw the nodes would have no world transforms to pick by.
        drawTree(bar, true);
    }

    QuadElement& named(QuadElement& node, const char* nodeName) { return node.setName(nodeName); }

    QuadElement* pressAt(double worldX, double worldY) {
        return bar.findTopQuadByRay(rayThrough(worldX, worldY), PRESSED);
    }

    QuadElement bar, a, b, label, hiddenPanel, hiddenButton, culled, culledChild;
};

struct PickCase {
    const char* name;
    double worldX;
    double worldY;
    const char* expected; // nullptr for none
    std::vector<std::string> pressedEvents;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const PickCase& c) { return out << c.name; }

// The bar has no size, so it fires but cannot be the answer. At (-30, 40) both buttons contain the
// point; b, added later, wins and a does not fire. Edges count as inside: b ends at x 20, so 20
// hits and 21 misses.
const PickCase PICK_CASES[] = {
    {"FirstButtonAlone", -80, 40, "a", {"bar", "a"}},
    {"OverlapGivesTheLaterSibling", -30, 40, "b", {"bar", "b"}},
    {"LabelWithMaskZeroGivesItsButton", -20, 60, "b", {"bar", "b"}},
    {"RightEdgeIsInside", 20, 40, "b", {"bar", "b"}},
    {"TopEdgeIsInside", 0, 100, "b", {"bar", "b"}},
    {"LeftAndBottomEdgesAreInside", -100, 20, "a", {"bar", "a"}},
    {"JustPastTheRightEdge", 21, 40, nullptr, {"bar"}},
    {"HiddenSubtreeIsLeftOut", 120, 20, nullptr, {"bar"}},
    {"ChildOfCulledNodeIsLeftOut", 120, -120, nullptr, {"bar"}},
};

class PickTest : public PickingScene, public testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, FindsTheTopMostNodeAndFiresOnEveryNodeEntered) {
    const PickCase& c = GetParam();
    const QuadElement* hit = pressAt(c.worldX, c.worldY);
    // Names are compared instead of pointers, so a failure is readable and a null on either side
    // is covered.
    EXPECT_EQ(hit == nullptr ? "none" : hit->name, c.expected == nullptr ? "none" : c.expected);
    std::vector<std::string> expectedLog;
    for (const std::string& node : c.pressedEvents) {
        expectedLog.push_back(node + ":" + PRESSED);
    }
    EXPECT_EQ(log, expectedLog);
}

INSTANTIATE_TEST_SUITE_P(Scene, PickTest, testing::ValuesIn(PICK_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PickingScene, SizedNodesEnteredRecordStatusAndLocalPointHitOrNot) {
    pressAt(-80, 40); // a is hit; b is entered but missed
    EXPECT_EQ(b.lastPickStatus, PRESSED);
    // Local to b, whose corner is at (-60, 20): -80 + 60 = -20 and 40 - 20 = 20. The point may lie
    // outside the node.
    EXPECT_DOUBLE_EQ(b.lastPickPoint.x, -20);
    EXPECT_DOUBLE_EQ(b.lastPickPoint.y, 20);
    EXPECT_EQ(bar.lastPickStatus, ""); // zero size records nothing

    bar.findTopQuadByRay(rayThrough(-30, 45), HOVER);
    // A second pick moves the last record to the previous one before it writes its own.
    EXPECT_EQ(b.prevPickStatus, PRESSED);
    EXPECT_EQ(b.lastPickStatus, HOVER);
    EXPECT_DOUBLE_EQ(b.prevPickPoint.x, -20);
    EXPECT_DOUBLE_EQ(b.lastPickPoint.x, 30);
    EXPECT_DOUBLE_EQ(b.lastPickPoint.y, 25);
}

TEST_F(PickingScene, CameraRayThroughAPixelFindsTheNodeDrawnThere) {
    // World (-80, 40) is the pixel (120, 109) from the top-left.
    EXPECT_EQ(bar.findTopQuadByRay(rayAt(120, 109), PRESSED), &a);
    // The pixel row counted from the bottom is 299 - 109 = 190, which is 40 above the middle; less
    // a's corner at y 20 that leaves 20. The camera's arithmetic needs a tolerance.
    EXPECT_NEAR(a.lastPickPoint.x, 20, 1e-9);
    EXPECT_NEAR(a.lastPickPoint.y, 20, 1e-9);
}

TEST_F(PickingScene, WithoutStatusNothingIsRecordedOrFired) {
    EXPECT_EQ(bar.findTopQuadByRay(rayThrough(-80, 40)), &a);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a.lastPickStatus, "");
}

TEST_F(PickingScene, PickBitsMustShareABitWithTheMask) {
    b.pickingMask = 0b10;
    // This refers to the fixture's single world ray, so another rayThrough call before the
    // searches would change it.
    const Ray& ray = rayThrough(-30, 40);
    EXPECT_EQ(bar.findTopQuadByRay(ray, {}, 0b01), &a);
    EXPECT_EQ(bar.findTopQuadByRay(ray, {}, 0b11), &b);
}

TEST_F(PickingScene, UsesTheTransformsOfTheLastDraw) {
    b.setX(200);
    // The move to x 200 has not been drawn yet, so b is still found at its old place.
    EXPECT_EQ(pressAt(-30, 40), &b);
    drawTree(bar);
    EXPECT_EQ(pressAt(-30, 40), &a);
}

TEST_F(PickingScene, NodeMovedOffScreenTakesItsChildrenOutOfPicking) {
    culled.setX(100);
    culledChild.setX(0);
    drawTree(bar);
    EXPECT_EQ(pressAt(120, -120), &culledChild);
    culled.setX(-1000);
    drawTree(bar);
    // The draw stops at the culled parent and does not reach the child, whose last drawn place
    // still contains this point; it must be left out all the same.
    EXPECT_EQ(pressAt(120, -120), nullptr);
}

TEST_F(PickingScene, ShownAgainSubtreeIsPickedAfterItsDraw) {
    hiddenPanel.setVisible(true);
    drawTree(bar);
    // The button was hidden during the constructor's draw, so the draw after showing the panel is
    // what makes it pickable.
    EXPECT_EQ(pressAt(120, 20), &hiddenButton);
}

TEST_F(PickingScene, NodeScaledToNothingDrawsAndIsNotPicked) {
    b.setScaleX(0);
    // A scale of 0 leaves a matrix without an inverse, which neither the draw nor the later pick
    // may stumble over.
    EXPECT_NO_THROW(drawTree(bar));
    EXPECT_EQ(pressAt(-30, 40), &a);
    EXPECT_EQ(pressAt(10, 40), nullptr);
}

} // namespace
