/*
 * Drives FingerEmulation with pointer, button and key calls and reads the result as touch events
 * from a real Stage. The events pass through a TapKeeper and take their numbers from TouchIds, and
 * listeners on the stage turn each one into a short text. A last test uses TouchIds alone to fix
 * how ids are given out and withdrawn.
 */
#include "platform/host/FingerEmulation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/headless/RecordingDebugOutput.h"

using platform::FingerEmulation;
using platform::KeyCodes;
using platform::TouchEvent;
using testing::ElementsAre;

namespace {

class FingerEmulationTest : public testing::Test {
protected:
    FingerEmulationTest() {
        stage.setTouchInputMode(platform::TouchInputMode::TouchPoint);
        // Builds a listener for one kind of event. It writes the kind, the touch id and the
        // position cut to whole numbers, as in "begin 1 10,20".
        const auto note = [this](const char* kind) {
            return [this, kind](const TouchEvent& e) {
                touches.push_back(std::string(kind) + " " + std::to_string(e.touchPointID) + " " +
                                  std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
            };
        };
        stage.input.touchBegin.add(note("begin"));
        stage.input.touchMove.add(note("move"));
        stage.input.touchEnd.add(note("end"));
    }

    // Tells both the stage and the emulation about a move. The emulation needs it to drag the
    // button's finger and to know where a key should put one down.
    void pointerTo(double x, double y) {
        stage.deliverMouseMove(x, y);
        emulation.pointerMoved(x, y);
    }

    // The order of these members matters: the stage is built from the output, the taps from the
    // stage, and the emulation from the taps and the ids.
    platform::RecordingDebugOutput output;
    platform::Stage stage{output, 540, 960};
    platform::TouchIds ids;
    platform::TapKeeper taps{stage};
    FingerEmulation emulation{taps, ids};
    std::vector<std::string> touches;
};

} // namespace

TEST_F(FingerEmulationTest, LeftButtonIsOneFingerThatFollowsThePointer) {
    pointerTo(5, 5);
    emulation.buttonDown(10, 20);
    taps.frameDelivered();
    pointerTo(30, 40);
    emulation.buttonUp(30, 40);
    // No finger is down any more, so this move must add no event.
    pointerTo(50, 50);
    EXPECT_THAT(touches, ElementsAre("begin 1 10,20", "move 1 30,40", "end 1 30,40"));
}

TEST_F(FingerEmulationTest, KeysHoldFingersWhereThePointerWasWhenTheyWentDown) {
    pointerTo(100, 100);
    EXPECT_TRUE(emulation.keyDown(KeyCodes::Z));
    pointerTo(200, 200);
    EXPECT_TRUE(emulation.keyDown(KeyCodes::X));
    EXPECT_TRUE(emulation.keyDown(KeyCodes::Z)) << "a repeat";
    emulation.buttonDown(300, 300);
    taps.frameDelivered();
    // The finger lifts at 100,100, where it landed, although the pointer has since moved to
    // 200,200 and the button went down at 300,300.
    EXPECT_TRUE(emulation.keyUp(KeyCodes::Z));
    emulation.buttonUp(300, 300);
    EXPECT_TRUE(emulation.keyUp(KeyCodes::X));
    EXPECT_THAT(touches, ElementsAre("begin 1 100,100", "begin 2 200,200", "begin 3 300,300", "end 1 100,100",
                                     "end 3 300,300", "end 2 200,200"));
}

TEST_F(FingerEmulationTest, OtherKeysHoldNoFinger) {
    // 122 is the character code of a small z. It must not pass for the key code of Z.
    for (const uint32_t key : {KeyCodes::T, KeyCodes::A, KeyCodes::SPACE, uint32_t{122}}) {
        EXPECT_FALSE(emulation.keyDown(key));
        EXPECT_FALSE(emulation.keyUp(key));
    }
    emulation.keyUp(KeyCodes::Z); // a release without a press lifts nothing
    EXPECT_TRUE(touches.empty());
}

TEST_F(FingerEmulationTest, LiftAllEndsEveryHeldFinger) {
    pointerTo(1, 2);
    emulation.keyDown(KeyCodes::X);
    emulation.buttonDown(3, 4);
    taps.frameDelivered();
    emulation.liftAll();
    // A second call finds nothing held and must not send the ends again.
    emulation.liftAll();
    EXPECT_THAT(touches, ElementsAre("begin 1 1,2", "begin 2 3,4", "end 2 3,4", "end 1 1,2"));
}

TEST(TouchIds, GivesEachFingerItsOwnIdWhileItIsDown) {
    platform::TouchIds ids;
    EXPECT_EQ(ids.begin(1, 100), 1);
    EXPECT_EQ(ids.begin(2, 100), 2) << "same finger number on another device";
    EXPECT_EQ(ids.find(1, 100), 1);
    EXPECT_EQ(ids.end(1, 100), 1);
    EXPECT_FALSE(ids.find(1, 100));
    EXPECT_FALSE(ids.end(1, 100));
    EXPECT_EQ(ids.begin(1, 100), 3) << "ids are not reused at once";
    // The pair is still known here under id 3, and beginning it again replaces that id instead of
    // returning it.
    EXPECT_EQ(ids.begin(1, 100), 4) << "a finger whose lift was lost lands anew";
    EXPECT_FALSE(ids.find(9, 9));
}
