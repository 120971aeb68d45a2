/*
 * Checks the basic GUI node: its events, drawing and recomputation, culling, batching, layout
 * helpers, colours and tree structure. Most tests build a few nodes on the stack, draw them
 * through the fixture and compare the count of drawn nodes, the event log or the recorded GPU
 * calls. A draw clears the dirty state that a change sets, so the order of change, draw and check
 * matters throughout.
 */
#include "orvik/gui/QuadElement.h"

#include "gui/QuadElementFixture.h"
#include "orvik/gui/GuiError.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Op = platform::RecordingGpu::Op;
using Event = QuadElement::EventData;
// As an argument to centerOnParent and setMulColorAll, NaN means that the value concerned stays as
// it is.
constexpr double NaN = QuadElement::NaN;

const std::string ENTER_DRAWING(QuadElement::EVENT_ENTER_DRAWING);
const std::string ENTER_UPDATE(QuadElement::EVENT_ENTER_UPDATESELF);
const std::string EXIT_UPDATE(QuadElement::EVENT_EXIT_UPDATESELF);
const std::string VISIBILITY(QuadElement::EVENT_VISIBILITY_CHANGED);
const std::string PARENT(QuadElement::EVENT_PARENT_CHANGED);

class QuadElementTest : public QuadElementFixture {
protected:
    // Records the drawing and recomputation events of the nodes.
    void recordDrawing(std::initializer_list<QuadElement*> nodes) {
        // A plain draw logs one entry for a node, a recomputation adds the enter and exit pair, so
        // the log tells the two apart.
        for (QuadElement* node : nodes) {
            record(*node, QuadElement::EVENT_ENTER_DRAWING);
            record(*node, QuadElement::EVENT_ENTER_UPDATESELF);
            record(*node, QuadElement::EVENT_EXIT_UPDATESELF);
        }
    }
    // Hands over the log and empties it, so that the next check sees just the events fired since.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    // Uploads into the fixture's one texture and returns it. A second call within a test would
    // also change what nodes already using it show.
    CTXTexture& uploadedTexture(int32_t w, int32_t h) {
        platform::Bitmap bitmap(w, h);
        return texture.uploadBitmapData(bitmap);
    }

    // Destroyed before the base fixture's destructor resets the engine context, as members of a
    // derived class go first.
    CTXTexture texture;
};

// ---- Events -----------------------------------------------------------------------------------

TEST_F(QuadElementTest, HandlersRunInOrderUntilOneReturnsTrue) {
    QuadElement node;
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        node.addEventHandler("eventX", [&ran, i](QuadElement&, Event) {
            // The index is captured by value, so each handler keeps its own. The second returns
            // true and ends the round, hence 0 and 1 but no 2.
            ran.push_back(i);
            return i == 1;
        });
    }
    node.fireEvent("eventX");
    // Firing an event that has no handlers does nothing.
    node.fireEvent("eventWithoutHandlers");
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
}

TEST_F(QuadElementTest, HandlerReceivesNodeAndData) {
    QuadElement node;
    const QuadElement* seenNode = nullptr;
    Event seenData = nullptr;
    node.addEventHandler("eventX", [&](QuadElement& el, Event data) {
        seenNode = &el;
        seenData = data;
        return false;
    });
    // The camera merely serves as a pointer to recognise; the handler must get the same address.
    node.fireEvent("eventX", &camera);
    EXPECT_EQ(seenNode, &node);
    EXPECT_EQ(seenData, &camera);
}

TEST_F(QuadElementTest, EventsRaisedOnANodeInsideItsOwnHandlerAreDroppedNotQueued) {
    QuadElement node, other;
    node.setName("node");
    other.setName("other");
    record(node, "eventInner");
    record(other, "eventInner");
    // While this handler runs, node is busy firing and drops its own inner event; other is not
    // busy and delivers it.
    node.addEventHandler("eventOuter", [&other](QuadElement& el, Event) {
        el.fireEvent("eventInner");
        other.fireEvent("eventInner");
        return false;
    });
    node.fireEvent("eventOuter");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"other:eventInner"}));
    // The single entry shows that the node accepts events again and that the dropped one was not
    // kept for later.
    node.fireEvent("eventInner");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"node:eventInner"}));
}

TEST_F(QuadElementTest, ThrowingHandlerLeavesTheNodeAbleToFireAgain) {
    QuadElement node;
    int calls = 0;
    node.addEventHandler("eventX", [&calls](QuadElement&, Event) -> bool {
        if (++calls == 1) {
            throw std::runtime_error("handler failed");
        }
        return false;
    });
    EXPECT_THROW(node.fireEvent("eventX"), std::runtime_error);
    // The mark that a node is firing has to be taken back when a handler throws. If it stayed,
    // this event would be dropped like a nested one and calls would remain 1.
    node.fireEvent("eventX");
    EXPECT_EQ(calls, 2);
}

TEST_F(QuadElementTest, VisibilityEventOnlyOnChange) {
    QuadElement node;
    node.setName("node");
    record(node, QuadElement::EVENT_VISIBILITY_CHANGED);
    // Nodes start visible, so of these three calls just the middle one is a change.
    node.setVisible(true);
    node.setVisible(false);
    node.setVisible(false);
    EXPECT_FALSE(node.visible());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"node:" + VISIBILITY}));
}

TEST_F(QuadElementTest, DrawingHandlerThatHidesTheNodeActsFromTheNextDrawWithoutVisibilityEvent) {
    QuadElement root, child;
    root.setName("root");
    child.addToParent(root);
    record(root, QuadElement::EVENT_VISIBILITY_CHANGED);
    root.addEventHandler(QuadElement::EVENT_ENTER_DRAWING, [](QuadElement& el, Event) {
        // Hiding the node here does not stop the draw in progress, which still counts root and
        // child. The visibility event is raised inside the node's own handler and is therefore
        // dropped.
        el.setVisible(false);
        return false;
    });
    EXPECT_EQ(drawTree(root), 2);
    EXPECT_FALSE(root.visible());
    EXPECT_EQ(drawTree(root), 0);
    EXPECT_TRUE(log.empty());
}

// ---- Drawing and recomputation -------------------------------------------------------------------

TEST_F(QuadElementTest, RecomputesOnlyDirtyNodesOrWhenForced) {
    QuadElement root, child, grandchild;
    root.setName("root");
    child.setName("child").addToParent(root);
    grandchild.setName("grandchild").addToParent(child);
    recordDrawing({&root, &child, &grandchild});
    const auto recomputed = [](const std::string& node) {
        return std::vector<std::string>{node + ":" + ENTER_DRAWING, node + ":" + ENTER_UPDATE,
                                        node + ":" + EXIT_UPDATE};
    };
    // The tree is walked depth first, and a parent finishes its recomputation before its child
    // begins, so the three blocks follow one another.
    const auto all = [&] {
        std::vector<std::string> expected;
        for (const char* node : {"root", "child", "grandchild"}) {
            const std::vector<std::string> part = recomputed(node);
            expected.insert(expected.end(), part.begin(), part.end());
        }
        return expected;
    };
    const std::vector<std::string> drawnOnly = {"root:" + ENTER_DRAWING, "child:" + ENTER_DRAWING,
                                                "grandchild:" + ENTER_DRAWING};

    // New nodes start dirty, so the first draw recomputes the whole tree without being forced.
    EXPECT_EQ(drawTree(root), 3);
    EXPECT_EQ(takeLog(), all());
    drawTree(root);
    EXPECT_EQ(takeLog(), drawnOnly);
    // Colours take no part in the recomputation, so this changes what is drawn but leaves the
    // child clean.
    child.setRGBAMul(2, 2, 2, 1).setAlpha(0.5);
    drawTree(root);
    EXPECT_EQ(takeLog(), drawnOnly);
    // Moving the child also recomputes the grandchild, whose world transform depends on it, while
    // the root above stays untouched.
    child.setX(5);
    drawTree(root);
    std::vector<std::string> fromChild = {"root:" + ENTER_DRAWING};
    for (const char* node : {"child", "grandchild"}) {
        const std::vector<std::string> part = recomputed(node);
        fromChild.insert(fromChild.end(), part.begin(), part.end());
    }
    EXPECT_EQ(takeLog(), fromChild);
    drawTree(root, true);
    EXPECT_EQ(takeLog(), all());
}

TEST_F(QuadElementTest, GlobalPositionFollowsTheParentsTransform) {
    QuadElement root, child;
    root.setPosition(10, 20).setScaleX(2);
    child.setPosition(5, 7).addToParent(root);
    drawTree(root);
    // The parent's x scale applies to the child's offset: 10 + 2 * 5 = 20. The y axis is unscaled:
    // 20 + 7 = 27.
    EXPECT_DOUBLE_EQ(child.gx(), 20);
    EXPECT_DOUBLE_EQ(child.gy(), 27);
}

TEST_F(QuadElementTest, ChildrenFollowAParentMovedByItsDrawingHandler) {
    QuadElement root, child;
    child.setPosition(5, 0).addToParent(root);
    // This first draw leaves both nodes clean, so what the second one recomputes is due to the
    // handler alone.
    drawTree(root);
    root.addEventHandler(QuadElement::EVENT_ENTER_DRAWING, [](QuadElement& el, Event) {
        el.setX(el.x() + 10);
        return false;
    });
    drawTree(root);
    // The event comes before the dirty check, so the move counts in the same draw: the root is at
    // 10 and the child at 10 + 5. Checked any earlier, the nodes would lag one draw behind.
    EXPECT_DOUBLE_EQ(root.gx(), 10);
    EXPECT_DOUBLE_EQ(child.gx(), 15);
}

TEST_F(QuadElementTest, HiddenSubtreeIsNotDrawn) {
    QuadElement root, panel, button;
    panel.addToParent(root);
    button.setName("button").addToParent(panel);
    recordDrawing({&button});
    panel.setVisible(false);
    // Only the root counts; neither the hidden panel nor the button under it does.
    EXPECT_EQ(drawTree(root), 1);
    EXPECT_TRUE(log.empty());
    panel.setVisible(true);
    EXPECT_EQ(drawTree(root), 3);
}

// One node's rectangle and whether it is culled. At x -260 a width of 50 ends at -210, left of the
// screen's -200, so it is culled; at -220 it ends at -170 and is drawn. With neither width nor
// height a node is not culled however far away it is, but a width alone is enough to make it so.
struct CullCase {
    const char* name;
    double x, y, width, height;
    bool culled;
};

std::ostream& operator<<(std::ostream& out, const CullCase& c) { return out << c.name; }

// The screen spans world x -200..200 and y -150..150.
const CullCase CULL_CASES[] = {
    {"WhollyLeft", -260, 0, 50, 50, true},          {"PartlyLeft", -220, 0, 50, 50, false},
    {"WhollyRight", 201, 0, 50, 50, true},          {"JustInsideTheRightEdge", 199, 0, 50, 50, false},
    {"WhollyBelow", 0, -200, 50, 40, true},         {"WhollyAbove", 0, 151, 50, 50, true},
    {"ZeroSizeFarAway", -1000, -1000, 0, 0, false}, {"OnlyWidthFarLeft", -1000, 0, 10, 0, true},
};

class CullTest : public QuadElementTest, public testing::WithParamInterface<CullCase> {};

TEST_P(CullTest, OffScreenNodeSkipsItsChildrenEvenOnScreenOnes) {
    const CullCase& c = GetParam();
    QuadElement node, onScreenChild;
    node.setPosition(c.x, c.y).setSize(c.width, c.height);
    // The negated position cancels the parent's and puts the child at the world origin, on screen
    // in each case, so a missing child is due to the parent's culling.
    onScreenChild.setName("child").setSize(10, 10).setPosition(-c.x, -c.y).addToParent(node);
    recordDrawing({&onScreenChild});
    // A culled node does not count itself either, hence 0 and not 1.
    EXPECT_EQ(drawTree(node), c.culled ? 0 : 2);
    EXPECT_EQ(log.empty(), c.culled);
}

INSTANTIATE_TEST_SUITE_P(Screen, CullTest, testing::ValuesIn(CULL_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(QuadElementTest, TexturedNodeDrawsItsQuadWithItsColours) {
    QuadElement node;
    // The true takes the size from the texture, 16 × 8, so the quad runs from (-20, 10) to (-4,
    // 18).
    node.setTexture(&uploadedTexture(16, 8), true)
        .setUVRect(0.25, 0.125, 0.75, 0.5)
        .setPosition(-20, 10)
        .setRGBAMul(1.5, 1.5, 1, 1)
        .setRGBAOffset(0, 0.25, 0, 0);
    gpu->clearCalls();
    drawTree(node);

    EXPECT_EQ(gpu->count(Op::DrawTriangles), 1);
    EXPECT_EQ(gpu->texture(0), texture.texHandle);
    // Lower-left, lower-right, upper-right, upper-left; v1 along the top edge.
    const struct {
        double x, y;
        float u, v;
    } corners[] = {
        {-20, 10, 0.25f, 0.5f}, {-4, 10, 0.75f, 0.5f}, {-4, 18, 0.75f, 0.125f}, {-20, 18, 0.25f, 0.125f}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& c = corners[i];
        // Fourteen floats: four of position, four of the multiplying colour, two texture
        // coordinates and four of the colour offset. The x of -20 becomes -20 / 200 = -0.1 on the
        // screen.
        const std::vector<float> expected = {screenX(c.x), screenY(c.y), 0, 1,     1.5f, 1.5f, 1, 1,
                                             c.u,          c.v,          0, 0.25f, 0,    0};
        const std::vector<float> drawn = batchVertex(i);
        // Stops here if the batch uploaded too little, since the loop below would read past the
        // end of an empty vertex.
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(drawn[k], expected[k], 1e-6) << i << ", value " << k;
        }
    }
}

// Shaders kept until exit would be freed after the host and its GPU.
TEST_F(QuadElementTest, TheSharedShadersGoWithTheLastNode) {
    CTXTexture& shown = uploadedTexture(4, 4);
    // The node dies when the lambda returns, so afterwards the shaders live on only if another
    // node exists.
    const auto drawNew = [&] {
        QuadElement node;
        node.setTexture(&shown, true);
        drawTree(node);
    };
    {
        QuadElement kept;
        kept.setTexture(&shown, true);
        drawTree(kept);
        const int64_t made = gpu->count(Op::CreateProgram);
        EXPECT_GT(made, 0);
        // With kept still alive, a node that comes and goes must neither free the shared program
        // nor make a second one.
        drawNew();
        EXPECT_EQ(gpu->count(Op::CreateProgram), made);
    }
    // No node is left at this point, so the shaders are gone and the next draw has to make them
    // anew. The count is of calls made so far, so it does not fall when a program is freed.
    const int64_t before = gpu->count(Op::CreateProgram);
    drawNew();
    EXPECT_GT(gpu->count(Op::CreateProgram), before);
}

TEST_F(QuadElementTest, NodeWithoutUploadedTextureDrawsOnlyItsChildren) {
    CTXTexture createdOnly;
    // Creating the texture without uploading pixels is not enough for its node to be drawn as a
    // quad.
    createdOnly.createTexture(4, 4);
    QuadElement root, bare, child;
    root.setTexture(&createdOnly).setSize(10, 10);
    bare.setSize(10, 10).addToParent(root);
    child.setTexture(&uploadedTexture(4, 4)).setSize(10, 10).addToParent(bare);
    gpu->clearCalls();
    // The three nodes count as drawn although just the child, with its uploaded texture, sends
    // triangles.
    EXPECT_EQ(drawTree(root), 3);
    EXPECT_EQ(gpu->count(Op::DrawTriangles), 1);
}

TEST_F(QuadElementTest, AllNodesShareOneProgramPerPremultipliedFlagAndNeighboursOfOneShareADraw) {
    CTXTexture& tex = uploadedTexture(4, 4);
    QuadElement root, plain, premultiplied;
    root.setTexture(&tex).setSize(10, 10);
    plain.setTexture(&tex).setSize(10, 10).addToParent(root);
    premultiplied.setTexture(&tex).setSize(10, 10).setIsPremultiplied(true).addToParent(root);
    gpu->clearCalls();
    drawTree(root);
    drawTree(root, true);
    // Root and plain in one draw, premultiplied in another, twice.
    EXPECT_EQ(gpu->count(Op::DrawTriangles), 4);
    // The programs are made by the first draw, after the calls were cleared, so both are counted;
    // the second, forced draw makes no more.
    EXPECT_EQ(gpu->count(Op::CreateProgram), 2);
    EXPECT_TRUE(premultiplied.isPremultiplied());
}

// ---- Layout and properties ---------------------------------------------------------------------

TEST_F(QuadElementTest, LayoutOperationsUseUnscaledSizesOfNodeAndParent) {
    QuadElement parent, node;
    // The x scale of 3 here and the y scale of 2 below must not enter the results. With them, the
    // parent would count as 600 wide and the node as 40 high.
    parent.setSize(200, 100).setScaleX(3);
    node.setSize(40, 20).setPosition(7, 9).addToParent(parent);
    node.setScaleY(2);

    // The offset is added to the centred place: (100 - 20) / 2 - 8 = 32. NaN leaves x at 7.
    node.centerOnParent(NaN, -8);
    EXPECT_DOUBLE_EQ(node.x(), 7);
    EXPECT_DOUBLE_EQ(node.y(), 32);
    node.centerOnParent(5, NaN);
    // (200 - 40) / 2 + 5 = 85.
    EXPECT_DOUBLE_EQ(node.x(), 85);
    node.setPositionFromRight(10);
    // The distance lies between the two right edges: 200 - 40 - 10 = 150.
    EXPECT_DOUBLE_EQ(node.x(), 150);
    node.setPositionFromTop(0);
    EXPECT_DOUBLE_EQ(node.y() + node.height(), parent.height());
    node.setPositionFromTop(15);
    // y points up, so the distance from the top is taken off: 100 - 20 - 15 = 65.
    EXPECT_DOUBLE_EQ(node.y(), 65);
}

TEST_F(QuadElementTest, LayoutOperationsWithoutParentChangeNothing) {
    QuadElement node;
    node.setSize(40, 20).setPosition(7, 9);
    // There is no parent size to measure against, so the calls are ignored instead of throwing,
    // and can still be chained.
    node.centerOnParent(0, 0).setPositionFromRight(3).setPositionFromTop(3);
    EXPECT_DOUBLE_EQ(node.x(), 7);
    EXPECT_DOUBLE_EQ(node.y(), 9);
}

TEST_F(QuadElementTest, ScalesAreTheAxisLengthsOfTheLocalMatrix) {
    QuadElement node;
    node.setSize(10, 4);
    node.setScaleX(2);
    // Setting a scale replaces the old one; if it multiplied, the result would be 6 and not 3.
    node.setScaleX(3);
    node.setScaleY(0.5);
    EXPECT_DOUBLE_EQ(node.scaleX(), 3);
    EXPECT_DOUBLE_EQ(node.scaledWidth(), 30);
    EXPECT_DOUBLE_EQ(node.scaledHeight(), 2);
    M44 m;
    // After a rotation by 0.5 the first matrix entry is 4 * cos(0.5), about 3.51. The scale must
    // still read 4, so it has to come from the length of the whole axis.
    m.setRotZ(0.5, 4).setTranslation(1, 2, 0);
    node.setLocalMatrix(m);
    EXPECT_DOUBLE_EQ(node.scaleX(), 4);
    EXPECT_DOUBLE_EQ(node.scaleY(), 4);
    EXPECT_DOUBLE_EQ(node.x(), 1);
}

TEST_F(QuadElementTest, ChangesMarkDirtyColoursDoNot) {
    QuadElement node, child;
    node.setSize(10, 10).setUVRect(0, 0, 0.5, 0.5);
    // Draws first, so that the node is clean and the result shows the effect of this one change.
    // The cases build on one another, as the node keeps its earlier changes.
    const auto dirtyAfter = [&](auto change) {
        drawTree(node);
        change();
        return node.dirty();
    };
    // Setting the values that are already there must not cost a recomputation.
    EXPECT_FALSE(dirtyAfter([&] { node.setPosition(0, 0).setSize(10, 10); }));
    EXPECT_FALSE(dirtyAfter([&] { node.setUVRect(0, 0, 0.5, 0.5); }));
    EXPECT_FALSE(dirtyAfter([&] { node.setRGBAMul(3, 3, 3, 3).setRGBAOffset(1, 1, 1, 1); }));
    EXPECT_TRUE(dirtyAfter([&] { node.setUVRect(0, 0, 0.5, 0.75); }));
    EXPECT_TRUE(dirtyAfter([&] { node.setY(1); }));
    EXPECT_TRUE(dirtyAfter([&] { node.setHeight(11); }));
    EXPECT_TRUE(dirtyAfter([&] { node.setScaleY(2); }));
    EXPECT_TRUE(dirtyAfter([&] { node.setLocalMatrix(M44()); }));
    // The node has no texture to begin with, yet setTex marks it dirty, unlike the setters above
    // that compare values first.
    EXPECT_TRUE(dirtyAfter([&] { node.setTex(nullptr); }));
    EXPECT_TRUE(dirtyAfter([&] { node.addChild(child); }));
}

TEST_F(QuadElementTest, UVRectInTexels) {
    QuadElement node;
    node.setTexture(&uploadedTexture(64, 32)).setSize(10, 10);
    // Divided by the texture's size: u from 16 / 64 = 0.25, v down to 32 / 32 = 1. Vertex 0 is the
    // lower left, so it has the first u and the second v.
    node.setUVRectAbs(16, 8, 48, 32);
    drawTree(node);
    const auto uv = [&](std::size_t vertex) {
        const std::vector<float> values = batchVertex(vertex);
        return values.empty() ? values : std::vector<float>{values[8], values[9]};
    };
    EXPECT_EQ(uv(0), (std::vector<float>{0.25f, 1}));
    // The last two arguments stand in for the texture's size: 1 / 10 and 2 / 20. Vertex 3 is the
    // upper left and has the first u and the first v.
    node.setUVRectAbs(1, 2, 3, 4, 10, 20);
    drawTree(node);
    EXPECT_EQ(uv(3), (std::vector<float>{0.1f, 0.1f}));
    QuadElement bare;
    // Without a texture or a given size there is nothing to divide by.
    EXPECT_THROW(bare.setUVRectAbs(0, 0, 1, 1), GuiError);
}

TEST_F(QuadElementTest, SetTextureCanTakeTheTextureSize) {
    QuadElement node;
    node.setTexture(&uploadedTexture(24, 12), true);
    EXPECT_DOUBLE_EQ(node.width(), 24);
    EXPECT_DOUBLE_EQ(node.height(), 12);
    EXPECT_EQ(node.tex(), &texture);
    QuadElement other;
    other.setTexture(&texture);
    // Without the flag the node keeps its own size, here still 0.
    EXPECT_DOUBLE_EQ(other.width(), 0);
}

TEST_F(QuadElementTest, MulColorAllReachesEveryDescendantAndSkipsNaN) {
    QuadElement root, child, grandchild;
    child.setRGBAMul(1.5, 1.5, 1, 1).addToParent(root);
    grandchild.setRGBAMul(0.2, 0.3, 0.4, 0.9).addToParent(child);
    // The alpha is set, not multiplied: the grandchild's 0.9 becomes 0.5 and not 0.45. The three
    // NaN leave the other channels as each node had them.
    root.setMulColorAll(NaN, NaN, NaN, 0.5);
    EXPECT_DOUBLE_EQ(root.rgbaMul.r, 1);
    EXPECT_DOUBLE_EQ(root.rgbaMul.a, 0.5);
    EXPECT_DOUBLE_EQ(child.rgbaMul.r, 1.5);
    EXPECT_DOUBLE_EQ(child.rgbaMul.a, 0.5);
    EXPECT_DOUBLE_EQ(grandchild.rgbaMul.b, 0.4);
    EXPECT_DOUBLE_EQ(grandchild.rgbaMul.a, 0.5);
    root.setMulColorAll(2, NaN, NaN, NaN);
    EXPECT_DOUBLE_EQ(grandchild.rgbaMul.r, 2);
    EXPECT_DOUBLE_EQ(grandchild.rgbaMul.g, 0.3);
}

// ---- Tree structure ----------------------------------------------------------------------------

TEST_F(QuadElementTest, ReparentingMovesTheNodeAndFiresOnIt) {
    QuadElement first, second, node, other;
    node.setName("node");
    record(node, QuadElement::EVENT_PARENT_CHANGED);
    first.addChild(node);
    EXPECT_EQ(node.parent(), &first);
    second.addChild(other);
    // Position 0 puts the node before other, and the move takes it out of its old parent without a
    // separate removal.
    EXPECT_EQ(&node.addToParent(second, 0), &node);
    EXPECT_EQ(node.parent(), &second);
    EXPECT_EQ(first.childCount(), 0u);
    EXPECT_EQ(&second.getChild(0), &node);
    EXPECT_EQ(&second.getChild(1), &other);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"node:" + PARENT, "node:" + PARENT}));

    // Adding a node to the parent it already has moves it to the end. The parent is the same, so
    // no event is fired.
    second.addChild(node);
    EXPECT_EQ(second.childCount(), 2u);
    EXPECT_EQ(&second.getChild(1), &node);
    EXPECT_TRUE(log.empty());

    // Removing fires no event, and removing a node that is not a child, as first is here, changes
    // nothing.
    second.removeChild(node).removeChild(first);
    EXPECT_EQ(node.parent(), nullptr);
    EXPECT_EQ(second.childCount(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_THROW(second.getChild(1), std::out_of_range);
}

TEST_F(QuadElementTest, ChildPositionsBeyondTheEndAppend) {
    QuadElement parent, a, b, c;
    // There is one child when b asks for position 7, so b goes to the end; c then takes position 1
    // and pushes b to 2.
    parent.addChild(a).addChild(b, 7).addChild(c, 1);
    EXPECT_EQ(&parent.getChild(0), &a);
    EXPECT_EQ(&parent.getChild(1), &c);
    EXPECT_EQ(&parent.getChild(2), &b);
}

TEST_F(QuadElementTest, ANodeCannotBecomeItsOwnDescendant) {
    QuadElement root, child;
    root.addChild(child);
    // A cycle would make a walk through the tree endless, so both the node itself and an ancestor
    // are refused.
    EXPECT_THROW(root.addChild(root), GuiError);
    EXPECT_THROW(child.addChild(root), GuiError);
    // The refused calls must leave the tree as it was, with no half-made link.
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(root.childCount(), 1u);
}

TEST_F(QuadElementTest, DestroyedNodeLeavesTheTree) {
    QuadElement root, grandchild;
    {
        QuadElement child;
        child.addToParent(root);
        grandchild.addToParent(child);
    }
    // The destroyed node unlinks itself on both sides; otherwise the root would keep a dangling
    // child and the grandchild a dangling parent.
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_EQ(grandchild.parent(), nullptr);
}

TEST_F(QuadElementTest, FindByNameLooksUpTheLineOnly) {
    QuadElement root, panel, button, sibling;
    root.setName("root");
    panel.setName("panel").addToParent(root);
    button.setName("button").addToParent(panel);
    sibling.setName("sibling").addToParent(panel);
    // The search starts with the node itself and climbs through its parents. It looks neither
    // sideways, so the sibling is missed, nor downwards, so the panel does not find its button.
    EXPECT_EQ(button.findByNameInLine("button"), &button);
    EXPECT_EQ(button.findByNameInLine("root"), &root);
    EXPECT_EQ(button.findByNameInLine("sibling"), nullptr);
    EXPECT_EQ(panel.findByNameInLine("button"), nullptr);
    QuadElement unnamed;
    unnamed.addToParent(button);
    EXPECT_EQ(unnamed.findByNameInLine("panel"), &panel);
    EXPECT_EQ(unnamed.findByNameInLine(""), nullptr); // a node without name has none to match
}

TEST_F(QuadElementTest, DisposedNodeIsNeitherDrawnPickedNorSentEvents) {
    QuadElement root, child;
    root.setSize(50, 50).setName("root");
    child.setSize(50, 50).addToParent(root);
    record(root, "eventX");
    drawTree(root);
    root.dispose();
    // Disposal leaves the links in place: the child stays attached, but is no longer reached
    // through the root. Drawn on its own below, it still works.
    EXPECT_EQ(root.childCount(), 1u);
    EXPECT_EQ(drawTree(root), 0);
    // The child covers this point as well, so a null result shows that the search ends at the
    // disposed root.
    EXPECT_EQ(root.findTopQuadByRay(rayThrough(10, 10)), nullptr);
    root.fireEvent("eventX");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drawTree(child), 1);
}

TEST_F(QuadElementTest, FullDisposeReachesTheWholeSubtree) {
    QuadElement root, child, grandchild;
    child.addToParent(root);
    grandchild.addToParent(child);
    root.fullDispose();
    EXPECT_EQ(drawTree(root), 0);
    // Each node is drawn as a root of its own, since a disposed parent alone would already hide
    // those beneath it.
    EXPECT_EQ(drawTree(child), 0);
    EXPECT_EQ(drawTree(grandchild), 0);
}

} // namespace
