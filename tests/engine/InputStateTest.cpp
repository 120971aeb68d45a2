/*
 * Feeds touch, mouse, wheel and key events into the input state and reads it back the way a frame
 * would. Current values change with each event, and rollOver() at the frame end turns them into
 * the previous ones, so deltas and one-frame edges depend on where endFrame() stands between
 * events. The mouse position is not part of the button events: it is read from the stage, which
 * therefore has to be moved first. Parameterised suites cover the drag threshold, the rectangle
 * edges and the two-finger gestures.
 */
#include "orvik/InputState.h"

#include "platform/DebugOutput.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

class NullDebugOutput : public platform::DebugOutput {
public:
    void writeLine(std::string_view) override {}
};

class InputStateTest : public testing::Test {
protected:
    // Mouse positions come from the stage, so it is attached before the first event.
    InputStateTest() { input.setStage(&stage); }

    void begin(int32_t id, double x, double y) { input.onTouchBegin(id, x, y); }
    void move(int32_t id, double x, double y) { input.onTouchMove(id, x, y); }
    void end(int32_t id) { input.onTouchEnd(id); }
    // The stage keeps the mouse position that the input state reads.
    void pointer(double x, double y) { stage.deliverMouseMove(x, y); }
    // The button event carries no position, so the pointer has to arrive on the stage before the
    // press.
    void press(double x, double y) {
        pointer(x, y);
        input.onMouseDown();
    }
    void release() { input.onMouseUp(); }
    void keyDown(uint32_t code, uint32_t character) { input.onKeyDown(code, character); }
    void keyUp(uint32_t code, uint32_t character) { input.onKeyUp(code, character); }
    // What the frame function does at the end of a full frame.
    void endFrame() {
        // State rolls over while the frame number is still the old one, and only then does the
        // number advance.
        input.rollOver();
        frame += 1;
    }

    NullDebugOutput debugOutput;
    // Members are built in declaration order: the stage needs the debug output, and the input
    // state is constructed from frame, so neither may move below its user.
    platform::Stage stage{debugOutput, 200, 100};
    int32_t frame = 0;
    InputState input{frame};
};

void expectXY(const V3& v, double x, double y) {
    EXPECT_DOUBLE_EQ(v.x, x);
    EXPECT_DOUBLE_EQ(v.y, y);
    EXPECT_DOUBLE_EQ(v.z, 0);
}

TEST_F(InputStateTest, TouchIdListKeepsTheOrderInWhichTouchesBegan) {
    begin(7, 1, 1);
    begin(3, 2, 2);
    begin(9, 3, 3);
    EXPECT_EQ(input.touchIdList(), (std::vector<int32_t>{7, 3, 9}));
    end(3);
    EXPECT_EQ(input.touchIdList(), (std::vector<int32_t>{7, 9}));
    // An id that comes back after its end counts as a new touch and goes to the back of the list,
    // not to its old place.
    begin(3, 4, 4);
    EXPECT_EQ(input.touchIdList(), (std::vector<int32_t>{7, 9, 3}));
    EXPECT_EQ(input.activeTouchPointCount(), 3);
    EXPECT_EQ(input.lastTouchId(), 3);
}

TEST_F(InputStateTest, LiftingTheFirstOfTwoFingersKeepsTouching) {
    begin(1, 10, 10);
    begin(2, 20, 20);
    end(1);
    EXPECT_TRUE(input.isTouched());
    EXPECT_EQ(input.touchIdList(), (std::vector<int32_t>{2}));
    end(2);
    EXPECT_FALSE(input.isTouched());
    EXPECT_EQ(input.activeTouchPointCount(), 0);
    EXPECT_TRUE(input.touchIdList().empty());
}

TEST_F(InputStateTest, TouchBeganEdgeLastsOneFrame) {
    begin(1, 10, 10);
    // The two flags together form the edges: touched without was-touched means began, the reverse
    // means ended. Each holds until the next rollOver().
    EXPECT_TRUE(input.isTouched() && !input.wasTouched());
    endFrame();
    EXPECT_TRUE(input.isTouched() && input.wasTouched());
    end(1);
    EXPECT_TRUE(!input.isTouched() && input.wasTouched());
    endFrame();
    EXPECT_FALSE(input.isTouched() || input.wasTouched());
}

TEST_F(InputStateTest, TapBetweenTwoFramesIsNeverSeen) {
    // The state is polled and events are not queued, so a begin and an end between two frames
    // cancel out.
    begin(1, 10, 10);
    end(1);
    EXPECT_FALSE(input.isTouched());
    EXPECT_TRUE(input.touchIdList().empty());
}

TEST_F(InputStateTest, TouchDeltaCoversTheMovementSinceTheLastRollOver) {
    begin(4, 10, 20);
    move(4, 15, 26);
    // Before any roll over the reference is the point where the touch began: 15 − 10 = 5 and 26 −
    // 20 = 6.
    expectXY(input.getTouchPointDelta(), 5, 6);
    expectXY(input.getTouchPos(), 15, 26);
    endFrame();
    expectXY(input.getTouchPointDelta(), 0, 0);
    // Two moves in one frame add up, because only rollOver() moves the reference: 11 − 15 = −4 and
    // 31 − 26 = 5.
    move(4, 12, 30);
    move(4, 11, 31);
    expectXY(input.getTouchPointDelta(), -4, 5);
    V3 out(9, 9, 9);
    // With an output vector the result is written there and the same vector is returned, so no
    // internal storage is involved.
    EXPECT_EQ(&input.getTouchPointDelta(&out), &out);
    expectXY(out, -4, 5);
}

TEST_F(InputStateTest, EndedLastTouchGivesZeros) {
    begin(1, 50, 60);
    begin(2, 70, 80);
    end(2);
    // The position follows the last begun touch only. Once that ends the result is zero, although
    // touch 1 is still down, and lastTouchId() keeps naming the ended touch.
    expectXY(input.getTouchPos(), 0, 0);
    expectXY(input.getTouchPointDelta(), 0, 0);
    EXPECT_EQ(input.lastTouchId(), 2);
}

TEST_F(InputStateTest, GetTouchPointsFillsCurrentPrevAndStart) {
    begin(1, 5, 5);
    begin(2, 10, 20);
    endFrame();
    move(2, 11, 22);
    endFrame();
    // Three positions are now distinct: start stays at the begin (10, 20), prev is the position at
    // the last roll over (11, 22), and current is this move.
    move(2, 14, 25);
    V3 current, prev, start;
    EXPECT_EQ(input.getTouchPoints(current, prev, start, 2), 2);
    expectXY(current, 14, 25);
    expectXY(prev, 11, 22);
    expectXY(start, 10, 20);
    // Without an id the oldest active touch qualifies.
    EXPECT_EQ(input.getTouchPoints(current, prev, start), 1);
    expectXY(current, 5, 5);
    // One vector for prev and start keeps the start.
    EXPECT_EQ(input.getTouchPoints(current, prev, prev, 2), 2);
    expectXY(prev, 10, 20);
}

TEST_F(InputStateTest, GetTouchPointsOfAnInactiveIdFallsBackToTheMouse) {
    pointer(30, 40);
    endFrame();
    pointer(33, 44);
    V3 current, prev, start;
    // For an id that is not active the mouse fills the vectors: current is its present position,
    // prev the one at the last roll over. The return value tells the caller that no touch was
    // used.
    EXPECT_EQ(input.getTouchPoints(current, prev, start, 5), InputState::NO_TOUCH);
    expectXY(current, 33, 44);
    expectXY(prev, 30, 40);
    press(33, 44);
    input.markPressStart();
    EXPECT_EQ(input.getTouchPoints(current, prev, start, 5), 0xFFFFFF);
    expectXY(start, 33, 44);
}

TEST_F(InputStateTest, CurrentTouchPrefersATouchThenTheHeldMouse) {
    pointer(3, 4);
    // Moving the mouse without a button held is not a touch, hence the null pointer that callers
    // have to check.
    EXPECT_EQ(input.currentTouch(), nullptr);
    press(3, 4);
    expectXY(*input.currentTouch(), 3, 4);
    release();
    begin(1, 8, 9);
    expectXY(*input.currentTouch(), 8, 9);
}

TEST_F(InputStateTest, MousePressWhileAFingerIsDownIsIgnored) {
    begin(1, 10, 10);
    press(10, 10);
    EXPECT_FALSE(input.isMousePressed());
    end(1);
    // The ignored press is not remembered; the button has to go down again after the finger has
    // lifted.
    press(10, 10);
    EXPECT_TRUE(input.isMousePressed());
    EXPECT_DOUBLE_EQ(input.mouseDragStartX(), 10);
}

struct DragCase {
    double dx, dy;
    bool dragged;
};

// GoogleTest finds this overload by the parameter type and uses it to describe a failing case.
void PrintTo(const DragCase& c, std::ostream* os) { *os << "moved by (" << c.dx << ", " << c.dy << ")"; }

class MouseDragTest : public InputStateTest, public testing::WithParamInterface<DragCase> {};

TEST_P(MouseDragTest, DragNeedsFivePixelsFromThePress) {
    press(100, 50);
    pointer(100 + GetParam().dx, 50 + GetParam().dy);
    // The distance is only examined at roll over, so a drag is not reported within the frame in
    // which the pointer moved.
    EXPECT_FALSE(input.wasMouseDragged());
    endFrame();
    EXPECT_EQ(input.wasMouseDragged(), GetParam().dragged);
    // Once set it stays set, even back at the press position.
    pointer(100, 50);
    endFrame();
    EXPECT_EQ(input.wasMouseDragged(), GetParam().dragged);
}

// The distance is straight-line and the limit inclusive: (3, 4) is exactly 5 and counts, (3, 3) is
// about 4.24 and does not.
INSTANTIATE_TEST_SUITE_P(InputState, MouseDragTest,
                         testing::Values(DragCase{3, 4, true}, DragCase{3, 3, false}, DragCase{-5, 0, true},
                                         DragCase{0, -4.9, false}));

TEST_F(InputStateTest, MouseDeltaAndPressStart) {
    pointer(10, 10);
    endFrame();
    pointer(13, 6);
    expectXY(input.getMousePointDelta(), 3, -4);
    input.markPressStart(); // no press began: start stays
    EXPECT_DOUBLE_EQ(input.startMouseX(), 0);
    // The press start is taken only in the frame in which the press began, so markPressStart()
    // must come before that frame's roll over. Later calls leave 13 in place even though the
    // pointer has moved to 50.
    press(13, 6);
    input.markPressStart();
    EXPECT_DOUBLE_EQ(input.startMouseX(), 13);
    EXPECT_DOUBLE_EQ(input.startMouseY(), 6);
    endFrame();
    EXPECT_DOUBLE_EQ(input.prevMouseX(), 13);
    pointer(50, 50);
    input.markPressStart(); // the press is old now
    EXPECT_DOUBLE_EQ(input.startMouseX(), 13);
}

TEST_F(InputStateTest, TwoWheelEventsLeaveTheSecondUntilRollOver) {
    input.onMouseWheel(3);
    // The later event replaces the earlier one: the delta is −2, not the sum 1.
    input.onMouseWheel(-2);
    EXPECT_EQ(input.mouseWheelDelta(), -2);
    endFrame();
    EXPECT_EQ(input.mouseWheelDelta(), 0);
}

TEST_F(InputStateTest, HeldKeyIsActivatedInOneFrameOnly) {
    keyDown(84, 'T');
    EXPECT_TRUE(input.wasKeyCodeActivated(84));
    EXPECT_TRUE(input.wasCharCodeActivated('T'));
    for (int i = 0; i < 3; ++i) {
        endFrame();
        // A repeated key down must not count as a new activation, while the pressed state stays on
        // through all repeats.
        keyDown(84, 'T'); // the platform repeats while held
        EXPECT_FALSE(input.wasKeyCodeActivated(84));
        EXPECT_FALSE(input.wasCharCodeActivated('T'));
        EXPECT_TRUE(input.isKeyCodePressed(84));
        EXPECT_TRUE(input.isCharCodePressed('T'));
    }
    keyUp(84, 'T');
    EXPECT_FALSE(input.isKeyCodePressed(84));
    EXPECT_FALSE(input.isCharCodePressed('T'));
    // Same key code, other character: codes and characters are tracked separately, so pressing 't'
    // activates code 84 again but leaves 'T' unpressed.
    keyDown(84, 't');
    EXPECT_TRUE(input.wasKeyCodeActivated(84));
    EXPECT_TRUE(input.wasCharCodeActivated('t'));
    EXPECT_FALSE(input.isCharCodePressed('T'));
}

struct RectCase {
    double px, py;
    bool inside;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << "at (" << c.px << ", " << c.py << ")"; }

class RectTouchTest : public InputStateTest, public testing::WithParamInterface<RectCase> {};

TEST_P(RectTouchTest, EdgesAreInside) {
    begin(1, GetParam().px, GetParam().py);
    EXPECT_EQ(input.isRectTouched(0, 0, 10, 10), GetParam().inside);
    // The finger has to lift first, since a mouse press during a touch is ignored. After that the
    // held mouse counts like a touch, and its release ends it.
    end(1);
    press(GetParam().px, GetParam().py);
    EXPECT_EQ(input.isRectTouched(0, 0, 10, 10), GetParam().inside);
    release();
    EXPECT_FALSE(input.isRectTouched(0, 0, 10, 10));
}

INSTANTIATE_TEST_SUITE_P(InputState, RectTouchTest,
                         testing::Values(RectCase{10, 10, true}, RectCase{0, 0, true},
                                         RectCase{10.5, 10, false}, RectCase{5, -0.1, false}));

struct PairCase {
    const char* name;
    double ax, ay; // first finger moves from (10, 0) to here; the second stays at (0, 0)
    double rotation, zoom;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class TwoFingerTest : public InputStateTest, public testing::WithParamInterface<PairCase> {};

TEST_P(TwoFingerTest, RotationAndZoomSinceTheLastRollOver) {
    const PairCase& c = GetParam();
    begin(1, 10, 0);
    begin(2, 0, 0);
    // Rolling over makes (10, 0) and (0, 0) the reference pair that the following move is measured
    // against.
    endFrame();
    move(1, c.ax, c.ay);
    EXPECT_NEAR(input.getTouchRotationDelta(), c.rotation, 1e-12);
    EXPECT_NEAR(input.getTouchZoomDelta(), c.zoom, 1e-12);
}

// Rotation is the sine of the turned angle, not the angle itself, so 45 degrees gives about 0.707.
const double HALF_SQRT2 = std::sqrt(0.5);

// Screen y grows downwards, so moving to (0, −10) is a counterclockwise quarter turn with sine 1.
// Zoom is new distance / old distance − 1: (20, −20) is about 28.28 away, which gives 28.28 / 10 −
// 1 = 1.828. Fingers on one spot have distance 0, giving zoom −1 and no rotation.
INSTANTIATE_TEST_SUITE_P(InputState, TwoFingerTest,
                         testing::Values(PairCase{"counterClockwiseOnScreen", 0, -10, 1, 0},
                                         PairCase{"clockwiseOnScreen", 0, 10, -1, 0},
                                         PairCase{"eighthTurnAndStretch", 20, -20, HALF_SQRT2,
                                                  2 * std::sqrt(2.0) - 1},
                                         PairCase{"pinchOntoTheOtherFinger", 0, 0, 0, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputStateTest, RotationAndZoomNeedExactlyTwoTouches) {
    begin(1, 10, 0);
    EXPECT_EQ(input.getTouchRotationDelta(), 0);
    begin(2, 0, 0);
    begin(3, 5, 5);
    endFrame();
    move(1, 0, -10);
    EXPECT_EQ(input.getTouchRotationDelta(), 0);
    EXPECT_EQ(input.getTouchZoomDelta(), 0);
}

TEST_F(InputStateTest, TwoTouchesBegunOnOneSpotGiveNoZoom) {
    begin(1, 5, 5);
    // The old distance is 0 and cannot be a divisor, so the zoom is reported as 0 although the
    // fingers are now 4 apart.
    begin(2, 5, 5);
    endFrame();
    move(1, 9, 5);
    EXPECT_EQ(input.getTouchZoomDelta(), 0);
}

TEST_F(InputStateTest, EndOfAnInactiveIdLowersOnlyTheCount) {
    begin(1, 1, 1);
    begin(2, 2, 2);
    // The count and the id list are kept separately: an unknown id lowers the count from 2 to 1
    // but removes nothing from the list. Further ends stop at 0, and isTouched() follows the
    // count.
    end(8);
    EXPECT_EQ(input.activeTouchPointCount(), 1);
    EXPECT_TRUE(input.isTouched());
    EXPECT_EQ(input.touchIdList(), (std::vector<int32_t>{1, 2}));
    end(8);
    end(8);
    EXPECT_EQ(input.activeTouchPointCount(), 0);
    EXPECT_FALSE(input.isTouched());
}

TEST_F(InputStateTest, SecondBeginOfAnActiveIdRestartsThatTouch) {
    begin(1, 1, 1);
    begin(2, 2, 2);
    // The count stays at 2 while the id moves to the back of the list, so one end per id is still
    // enough to reach zero.
    begin(1, 5, 6);
    EXPECT_EQ(input.activeTouchPointCount(), 2);
    EXPECT_EQ(input.touchIdList(), (std::vector<int32_t>{2, 1}));
    end(1);
    end(2);
    EXPECT_FALSE(input.isTouched());
}

} // namespace
