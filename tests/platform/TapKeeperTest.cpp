/*
 * Checks that TapKeeper lets a frame see each touch before the touch ends. The tests feed touches
 * to the keeper, which passes them on to the stage, and the stage's handlers write begins, moves,
 * ends and frames into one shared log. The order of that log is what each test compares.
 */
#include "platform/host/TapKeeper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/RecordingDebugOutput.h"

using platform::TouchEvent;
using testing::ElementsAre;

namespace {

class TapKeeperTest : public testing::Test {
protected:
    TapKeeperTest() {
        // Without this mode the stage drops touches and the log would hold frames alone.
        stage.setTouchInputMode(platform::TouchInputMode::TouchPoint);
        stage.input.touchBegin.add(
            [this](const TouchEvent& e) { log.push_back("begin " + std::to_string(e.touchPointID)); });
        stage.input.touchMove.add(
            [this](const TouchEvent& e) { log.push_back("move " + std::to_string(e.touchPointID)); });
        stage.input.touchEnd.add([this](const TouchEvent& e) {
            log.push_back("end " + std::to_string(e.touchPointID) + " at " + std::to_string(int(e.stageX)));
        });
        stage.enterFrame.add([this] { log.emplace_back("frame"); });
    }

    // A frame tick as the hosts deliver it.
    void frame() {
        // The frame handlers must run before the keeper hears of the frame, because that call
        // releases the held ends: "frame" comes first, then "end 1 at 30".
        stage.deliverFrame();
        taps.frameDelivered();
    }

    // The stage is built on the output and the keeper on the stage, so these members must stay in
    // this order.
    platform::RecordingDebugOutput output;
    platform::Stage stage{output, 540, 960};
    platform::TapKeeper taps{stage};
    std::vector<std::string> log;
};

TEST_F(TapKeeperTest, ATapBetweenTwoFramesIsDownForOneFrameAndEndsRightAfterIt) {
    taps.begin({1, 10, 10});
    taps.move({1, 20, 20});
    taps.end({1, 30, 30});
    taps.begin({2, 40, 40});
    taps.end({2, 50, 50});
    frame();
    frame();
    EXPECT_THAT(log,
                ElementsAre("begin 1", "move 1", "begin 2", "frame", "end 1 at 30", "end 2 at 50", "frame"));
}

TEST_F(TapKeeperTest, ATouchThatAFrameHasSeenEndsAtOnce) {
    taps.begin({1, 10, 10});
    frame();
    taps.end({1, 30, 30});
    EXPECT_THAT(log, ElementsAre("begin 1", "frame", "end 1 at 30"));
}

TEST_F(TapKeeperTest, ANewTouchWithTheIdOfAHeldEndEndsTheHeldOneFirst) {
    taps.begin({1, 10, 10});
    taps.end({1, 30, 30});
    // Id 1 is in use again before a frame has come, so the held end goes out first and begins and
    // ends stay paired.
    taps.begin({1, 60, 60});
    frame();
    EXPECT_THAT(log, ElementsAre("begin 1", "end 1 at 30", "begin 1", "frame"));
}

} // namespace
