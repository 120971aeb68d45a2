/*
 * Checks how Stage passes host events on to registered handlers and keeps its own state, and how
 * KeyCodes turns names into codes and codes into characters. Each Stage test builds a stage on a
 * recording output, adds handlers to its signals and calls the deliver functions as a host would.
 * It then compares what the handlers noted with what the getters return. The key tests need no
 * stage: one runs a table of names, the other asks for single codes.
 */
#include "platform/Stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/KeyCodes.h"
#include "platform/headless/RecordingDebugOutput.h"

using platform::KeyCodes;
using platform::Stage;
using testing::ElementsAre;

TEST(Stage, HandlersRunInRegistrationOrderAndOnesAddedDuringDeliveryWaitForTheNext) {
    platform::RecordingDebugOutput output;
    Stage stage(output);
    std::vector<int> calls;
    stage.enterFrame.add([&] {
        calls.push_back(1);
        // Adds to the signal whose handlers are running at that moment. The test delivers one
        // frame, so 3 must be missing from the result.
        stage.enterFrame.add([&] { calls.push_back(3); });
    });
    stage.enterFrame.add([&] { calls.push_back(2); });
    stage.deliverFrame();
    EXPECT_THAT(calls, ElementsAre(1, 2));
}

TEST(Stage, AnEscapedErrorGoesToTheUncaughtErrorHandlersAndDeliveryGoesOn) {
    platform::RecordingDebugOutput output;
    Stage stage(output);
    std::vector<std::string> errors;
    stage.uncaughtError.add([&](const std::string& message) { errors.push_back(message); });
    stage.resize.add([] { throw std::runtime_error("bad resize"); });
    // An int has no what() text to pass on, so the handlers get the fixed text "unknown error" for
    // it.
    stage.activate.add([] { throw 42; });
    stage.deliverResize(10, 20);
    stage.deliverActivate();
    EXPECT_THAT(errors, ElementsAre("bad resize", "unknown error"));
    // The new size is kept although the resize handler threw.
    EXPECT_EQ(stage.stageWidth(), 10);
    // With an uncaughtError handler present, the errors leave no line in the debug output.
    EXPECT_TRUE(output.lines().empty());
}

TEST(Stage, TouchesArriveOnlyInTouchPointMode) {
    platform::RecordingDebugOutput output;
    Stage stage(output);
    int touches = 0;
    stage.input.touchBegin.add([&](const platform::TouchEvent&) { ++touches; });
    // The stage does not start in touch point mode, so this touch is dropped; the count of 1 comes
    // from the touch with id 2.
    stage.deliverTouchBegin({1, 0, 0});
    stage.setTouchInputMode(platform::TouchInputMode::TouchPoint);
    stage.deliverTouchBegin({2, 0, 0});
    EXPECT_EQ(touches, 1);
}

TEST(Stage, MouseEventsMoveTheMousePositionAndFrameRateStaysInItsRange) {
    platform::RecordingDebugOutput output;
    Stage stage(output);
    stage.deliverMouseWheel(12, 34, -2);
    EXPECT_EQ(stage.mouseX(), 12);
    EXPECT_EQ(stage.mouseY(), 34);
    stage.setFrameRate(4);
    // NaN is ignored and leaves the rate at 4, while the 0 set below is raised to 0.01.
    stage.setFrameRate(std::nan(""));
    EXPECT_EQ(stage.frameRate(), 4);
    stage.setFrameRate(0);
    EXPECT_EQ(stage.frameRate(), 0.01);
    bool switched = false;
    stage.setFullScreenSwitch([&](bool on) { switched = on; });
    stage.setFullScreen(true);
    EXPECT_TRUE(switched && stage.fullScreen());
}

struct NamedKey {
    const char* name;
    // Holds nullopt for a name that must not be found.
    std::optional<uint32_t> code;
};

class KeyNames : public testing::TestWithParam<NamedKey> {};

TEST_P(KeyNames, MapToTheirCodes) { EXPECT_EQ(KeyCodes::byName(GetParam().name), GetParam().code); }

// Names match exactly, case included: "T" gives 84 but "t" gives nothing. Numbered names count up
// from the first of their family, so NUMBER_9 is 48 + 9 = 57 and F15 is 112 + 14 = 126. F0, F16
// and NUMBER_10 lie just outside their ranges, and NUMBER_05 is refused for its extra digit.
INSTANTIATE_TEST_SUITE_P(Table, KeyNames,
                         testing::Values(NamedKey{"T", 84}, NamedKey{"A", 65}, NamedKey{"Z", 90},
                                         NamedKey{"SPACE", 32}, NamedKey{"ENTER", 13}, NamedKey{"LEFT", 37},
                                         NamedKey{"NUMBER_0", 48}, NamedKey{"NUMBER_9", 57},
                                         NamedKey{"NUMPAD_3", 99}, NamedKey{"F1", 112}, NamedKey{"F15", 126},
                                         NamedKey{"QUOTE", 222}, NamedKey{"t", std::nullopt},
                                         NamedKey{"F0", std::nullopt}, NamedKey{"F16", std::nullopt},
                                         NamedKey{"NUMBER_10", std::nullopt},
                                         NamedKey{"NUMBER_05", std::nullopt}, NamedKey{"", std::nullopt},
                                         NamedKey{"SPACEBAR", std::nullopt}));

TEST(KeyCodes, CharacterCodesOfTypingKeys) {
    EXPECT_EQ(KeyCodes::charCodeOf(KeyCodes::T), uint32_t{'t'});
    // Letters come back in lower case unless the second argument is true.
    EXPECT_EQ(KeyCodes::charCodeOf(KeyCodes::T, true), uint32_t{'T'});
    EXPECT_EQ(KeyCodes::charCodeOf(KeyCodes::NUMBER_0 + 7), uint32_t{'7'});
    EXPECT_EQ(KeyCodes::charCodeOf(KeyCodes::NUMPAD_0 + 7), uint32_t{'7'});
    EXPECT_EQ(KeyCodes::charCodeOf(KeyCodes::BACKSLASH), uint32_t{'\\'});
    // Keys that type no character give 0.
    EXPECT_EQ(KeyCodes::charCodeOf(KeyCodes::SHIFT), 0u);
    EXPECT_EQ(KeyCodes::charCodeOf(KeyCodes::LEFT), 0u);
}

TEST(Stage, SafeInsetsChangeAsAResizeAndNeverGoBelowZero) {
    platform::RecordingDebugOutput output;
    Stage stage(output, 390, 844);
    int resizes = 0;
    stage.resize.add([&] { ++resizes; });
    stage.deliverSafeInsets({47, 0, 34, 0});
    // Equal insets are no change, so they raise no second resize.
    stage.deliverSafeInsets({47, 0, 34, 0});
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage.safeInsets(), (platform::StageInsets{47, 0, 34, 0}));
    // Negative and NaN sides each become 0. The stored result {0, 0, 0, 12} differs from {47, 0,
    // 34, 0}, so this call does count as a resize.
    stage.deliverSafeInsets({-5, NAN, 0, 12});
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(stage.safeInsets(), (platform::StageInsets{0, 0, 0, 12}));
}
