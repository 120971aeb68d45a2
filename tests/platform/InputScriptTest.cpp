/*
 * Checks how InputScript turns text into events ordered by frame, and how it reports text or files
 * it cannot use. Parsing is tested on strings: each kind of event, the order, the options lines
 * and a table of bad lines. Loading is tested on real paths, where anything but a regular file of
 * limited size must raise a PlatformError. The headless host replays such scripts, so the order
 * fixed here decides what a frame receives first.
 */
#include "platform/headless/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "platform/PlatformError.h"

using platform::InputScript;
using platform::PlatformError;
using Kind = platform::ScriptEvent::Kind;

TEST(InputScript, ReadsEveryEventKindWithItsArguments) {
    // The text begins with a line break, so an empty line is skipped here as well as the comment
    // line. The frames already ascend, so the events can be checked by their place in the text.
    const InputScript script = InputScript::parse(R"(
# a comment line
0 touch-begin 7 10.5 20      # trailing comment
0 touch-move 7 11 -2
1 touch-end 7 11 22
2 mouse-down 1 2
2 mouse-move 3 4
2 mouse-up 5 6
3 wheel 7 8 -3
4 key-down T
4 key-up 84 116
5 key-down SPACE
6 deactivate
7 activate
8 resize 720 1280
9 advance 250
)");
    const auto& events = script.events();
    // Stops the test before the indexes below could reach past the end.
    ASSERT_EQ(events.size(), 14u);
    EXPECT_EQ(events[0].kind, Kind::TouchBegin);
    EXPECT_EQ(events[0].touchId, 7);
    EXPECT_EQ(events[0].x, 10.5);
    EXPECT_EQ(events[1].y, -2);
    EXPECT_EQ(events[2].frame, 1);
    EXPECT_EQ(events[4].kind, Kind::MouseMove);
    EXPECT_EQ(events[6].delta, -3);
    EXPECT_EQ(events[7].keyCode, 84u);
    // A letter's name stands for the key without shift: T gives the key code 84 but the character
    // of a small t. The next event gives both numbers itself, and SPACE has the character 32.
    EXPECT_EQ(events[7].charCode, static_cast<uint32_t>('t'));
    EXPECT_EQ(events[8].charCode, 116u);
    EXPECT_EQ(events[9].charCode, 32u);
    EXPECT_EQ(events[10].kind, Kind::Deactivate);
    EXPECT_EQ(events[12].width, 720);
    EXPECT_EQ(events[13].milliseconds, 250);
}

TEST(InputScript, OrdersByFrameAndKeepsTheOrderWithinAFrame) {
    // The two events of frame 5 surround the one of frame 1. Sorting must bring frame 1 forward
    // and still keep the touch's begin before its end.
    const InputScript script =
        InputScript::parse("5 touch-begin 2 0 0\n1 touch-begin 1 0 0\n5 touch-end 2 0 0\n");
    const auto& events = script.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].touchId, 1);
    EXPECT_EQ(events[1].kind, Kind::TouchBegin);
    EXPECT_EQ(events[2].kind, Kind::TouchEnd);
}

TEST(InputScript, GathersTheOptionsLinesOfARecordedSessionApartFromTheEvents) {
    // An options line has no frame number and may stand anywhere, even after events. Its words are
    // split at spaces, its comment is dropped, and the words of several such lines are joined in
    // order.
    const InputScript script = InputScript::parse("# a session\noptions --width 270 --seed 7  # recorded\n0 "
                                                  "resize 270 480\n0 advance 40\noptions --frames 1\n");
    EXPECT_EQ(script.options(), (std::vector<std::string>{"--width", "270", "--seed", "7", "--frames", "1"}));
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[1].milliseconds, 40);
    EXPECT_TRUE(InputScript::parse("0 activate\n").options().empty());
}

// One row of the table: a script with a mistake, and a part of the error it must raise.
struct BadLine {
    const char* name;
    const char* text;
    const char* message;
};

class BadScript : public testing::TestWithParam<BadLine> {};

TEST_P(BadScript, IsRefusedNamingTheLine) {
    try {
        InputScript::parse(GetParam().text);
        FAIL() << "accepted";
    } catch (const PlatformError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScript,
    testing::Values(BadLine{"UnknownEvent", "0 activate\n1 jump 3", "script line 2: unknown event \"jump\""},
                    BadLine{"NoEvent", "3", "needs a frame and an event"},
                    BadLine{"NegativeFrame", "-1 activate", "\"-1\" is not a whole number"},
                    BadLine{"MissingArgument", "0 touch-begin 1 2", "touch-begin takes 3 arguments, not 2"},
                    BadLine{"ExtraArgument", "0 activate now", "activate takes 0 arguments, not 1"},
                    BadLine{"NotAPosition", "0 mouse-move 1 x", "\"x\" is not a position"},
                    BadLine{"InfinitePosition", "0 mouse-move 1 inf", "\"inf\" is not a position"},
                    BadLine{"UnknownKey", "0 key-down HYPER", "neither a key code nor a key name"},
                    BadLine{"ZeroSize", "0 resize 0 10", "\"0\" is not a whole number from 1"},
                    BadLine{"FractionalId", "0 touch-end 1.5 0 0", "\"1.5\" is not a whole number"}),
    [](const testing::TestParamInfo<BadLine>& entry) { return entry.param.name; });

TEST(InputScript, LoadsARegularFile) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "script.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(file) << "4 deactivate\n";
    const InputScript script = InputScript::load(file.string());
    ASSERT_EQ(script.events().size(), 1u);
    EXPECT_EQ(script.events()[0].frame, 4);
}

TEST(InputScript, RefusesToLoadWhatIsNoRegularFileOfASensibleSize) {
    TempFolder folder;
    const std::filesystem::path large = folder.path() / "large.txt";
    std::ofstream(large) << "0 activate\n";
    // Stretches the file to one byte over the limit without writing 16 MiB from here. Its first
    // line is valid, so only the size can be the reason for the refusal.
    std::filesystem::resize_file(large, InputScript::MAX_BYTES + 1);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.path().string(), "it is a folder"},
        // Endless: read whole, it would take all memory.
        {"/dev/zero", "it is not a regular file"},
        {large.string(), "it is larger than 16 MiB"},
        {(folder.path() / "none.txt").string(), "No such file"},
    };
    for (const auto& bad : cases) {
        // The call is wrapped in a lambda so that the matcher can run it and catch the error. The
        // message must hold both the path as given and the reason.
        EXPECT_THAT([&] { InputScript::load(bad.path); },
                    testing::ThrowsMessage<PlatformError>(
                        testing::AllOf(testing::HasSubstr("cannot read the script \"" + bad.path + "\": "),
                                       testing::HasSubstr(bad.reason))))
            << bad.path;
    }
}
