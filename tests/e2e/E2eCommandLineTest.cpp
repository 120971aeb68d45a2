/*
 * Runs the application in-process through Application::run and checks its exit status and what it
 * writes to stdout or stderr. Each command-line test sets up its environment or folder, starts a
 * capture, calls run() and then reads the capture back. CTX and Main hold global state, so run()
 * resets both before the next test starts. The summary test at the end needs none of this: it
 * passes a handmade Demo::Summary to Demo::describe.
 */
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Demo.h"
#include "game/Main.h"
#include "orvik/CTX.h"

using testing::HasSubstr;

namespace {

// Sets or clears an environment variable for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer from getenv. An unset variable leaves _old empty, so the destructor can tell
        // it from one set to an empty string and unset it again.
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // The pointer is kept, not the text: the name must outlive the object, as the string literals
    // used here do.
    const char* _name;
    std::optional<std::string> _old;
};

// The program name is passed apart from the arguments, so `arguments` starts with the first
// option.
int run(const std::vector<std::string_view>& arguments) {
    const int status = Application::run("lumadex", arguments);
    CTX::resetForTests();
    Main::resetForTests();
    return status;
}

// SDL_VIDEODRIVER is cleared along with the two display variables, since a driver named there,
// such as the offscreen one, needs no display and the message would not appear.
TEST(E2eCommandLine, WithoutADisplayTheWindowSaysInOneLineWhatToDo) {
    const ScopedVariable display("DISPLAY", nullptr);
    const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lumadex: no display (DISPLAY and WAYLAND_DISPLAY are "
                                                      "unset): run lumadex --demo for the headless demo, "
                                                      "or --headless (see --help)\n");
}

// Headless on GL without a display: SDL tries no display library, and none writes a line.
TEST(E2eCommandLine, HeadlessGlWithoutADisplayWritesNothing) {
    const ScopedVariable display("DISPLAY", nullptr);
    const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
    // The Wayland client library complains on stderr when this variable is unset, so any attempt
    // to connect would show up in the captured text.
    const ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--gpu", "gl", "--frames", "2", "--width", "180", "--height", "320"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The whole demo, at a small size: a game in Easy, five pictures and the summary.
TEST(E2eCommandLine, TheDemoPlaysOneGameAndWritesFiveScreenshots) {
    TempFolder folder;
    const std::string shots = (folder.path() / "shots").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--demo", shots, "--width", "180", "--height", "320"}), 0);
    const std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_THAT(summary, HasSubstr("The autopilot played one game in Easy: 20 points in "));
    EXPECT_THAT(summary, HasSubstr("5 screenshots in " + shots));
    for (const char* name : {"1-waiting.png", "2-running.png", "3-time-bonus.png", "4-last-ten-seconds.png",
                             "5-game-over.png"}) {
        // file_size throws for a missing file, so a picture that was not written fails the test
        // too, and the lower bound catches an empty or cut-off one.
        EXPECT_GT(std::filesystem::file_size(folder.path() / "shots" / name), 1000u) << name;
    }
}

TEST(E2eCommandLine, ADemoFolderThatCannotBeMadeIsOneLine) {
    TempFolder folder;
    // A regular file stands where a parent folder is needed, so making "file/shots" fails whatever
    // the user's rights. The temporary stream closes at the end of the statement, before the demo
    // runs.
    std::ofstream(folder.path() / "file") << "x";
    const std::string shots = (folder.path() / "file" / "shots").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--demo", shots}), 1);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_THAT(error, testing::StartsWith("lumadex: demo: cannot make the demo folder \"" + shots + "\": "));
    // The reason after the last colon is left open, but the whole message has to be one line:
    // exactly one newline.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
}

} // namespace

// The summary names the folder as it was given, so that it reads the same on every machine.
TEST(DemoSummary, NamesTheFolderAsGiven) {
    const Demo::Summary summary{20, 30, 900, {"build/demo/1-waiting.png", "build/demo/2-running.png"}};
    // The count comes from the two paths in the summary, and each is listed by its file name under
    // the folder.
    EXPECT_THAT(Demo::describe(summary, "build/demo"),
                HasSubstr("2 screenshots in build/demo:\n  1-waiting.png\n  2-running.png\n"));
}
