#include "app/Application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "game/Main.h"
#include "orvik/CTX.h"
#include "orvik/gui/QuadElement.h"

namespace {

struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // When given: all the run writes to the standard error, '@' standing for the test's folder.
    const char* errorOutput = nullptr;
};

// Each run is a process of its own: the engine context starts fresh, as it does there.
class ApplicationRuns : public testing::TestWithParam<RunCase> {
protected:
    ApplicationRuns() { resetSingletons(); }
    ~ApplicationRuns() override { resetSingletons(); }
    static void resetSingletons() {
        CTX::resetForTests();
        Main::resetForTests();
    }
};

} // namespace

TEST_P(ApplicationRuns, EndWithTheirStatus) {
    TempFolder folder;
    std::ofstream(folder.path() / "good.txt") << "0 touch-begin 1 10 10\n3 touch-end 1 10 10\n4 deactivate\n";
    std::ofstream(folder.path() / "bad.txt") << "0 touch-begin 1\n";
    std::filesystem::create_directory(folder.path() / "corrupt");
    std::ofstream(folder.path() / "corrupt" / "data.json") << "{oops";
    const auto inFolder = [&folder](const std::string& text) {
        const std::size_t at = text.find('@');
        return at == std::string::npos ? text
                                       : text.substr(0, at) + (folder.path() / text.substr(at + 1)).string();
    };
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(inFolder(argument));
    }
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application::run("lumadex", views), GetParam().status);
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    if (GetParam().errorOutput != nullptr) {
        EXPECT_EQ(errorOutput, inFolder(GetParam().errorOutput));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationRuns,
    testing::Values(
        RunCase{"Help", {"--help"}, 0}, RunCase{"UnknownOption", {"--nope"}, 2},
        RunCase{"HeadlessScripted", {"--headless", "--frames", "10", "--script", "@good.txt"}, 0},
        RunCase{"HeadlessOnGl", {"--headless", "--frames", "3", "--gpu", "gl", "--ads", "on"}, 0},
        RunCase{"MalformedScript", {"--headless", "--script", "@bad.txt"}, 2},
        RunCase{"MissingScript", {"--headless", "--script", "@none.txt"}, 2},
        RunCase{"ScriptIsAFolder",
                {"--headless", "--script", "@"},
                2,
                "lumadex: cannot read the script \"@\": it is a folder\n"},
        // Endless: read whole, it would take all memory.
        RunCase{"ScriptIsTheZeroDevice",
                {"--headless", "--script", "/dev/zero"},
                2,
                "lumadex: cannot read the script \"/dev/zero\": it is not a regular file\n"},
        RunCase{"EmptyDataFolder", {"--data="}, 2, "lumadex: --data needs a path, not an empty text\n"},
        // The store's rules: a store that cannot save keeps playing, its values in memory.
        RunCase{"DataFolderIsAFile",
                {"--headless", "--frames", "3", "--data", "@good.txt"},
                0,
                "lumadex: --data \"@good.txt\": it is not a folder; the game plays on without saving\n"},
        // A damaged file is named with its fault in words, not the parser's own text.
        RunCase{"DataFileIsNoJson",
                {"--headless", "--frames", "3", "--data", "@corrupt"},
                0,
                "lumadex: store \"data\": unreadable file (not JSON from byte 2) moved aside to "
                "@corrupt/data.json.corrupt-1; opening it empty\n"},
        RunCase{"ScreenshotCannotBeWritten",
                {"--headless", "--frames", "2", "--gpu", "gl", "--screenshot", "@none/shot.png"},
                1,
                "lumadex: cannot write PNG file \"@none/shot.png\": No such file or directory\n"},
        RunCase{"ScreenshotOfNoFrame",
                {"--headless", "--frames", "0", "--gpu", "gl", "--screenshot", "@shot.png"},
                1,
                "lumadex: no screenshot \"@shot.png\": the last frame presented nothing\n"}),
    [](const testing::TestParamInfo<RunCase>& entry) { return entry.param.name; });

// Statics such as the interface's shared shaders are released at exit, after the host and its
// GPU are gone: by then the engine must hold no GPU context, so they leave the GPU alone.
TEST_F(ApplicationRuns, LeaveTheEngineWithoutAGpuSoThatLateReleasesAreSafe) {
    for (const char* gpu : {"recording", "gl"}) {
        const std::vector<std::string_view> arguments = {"--headless", "--frames", "5", "--gpu", gpu};
        ASSERT_EQ(Application::run("lumadex", arguments), 0);
        EXPECT_EQ(CTX::gpuContext(), nullptr) << gpu;
        EXPECT_EQ(CTX::stage(), nullptr) << gpu;
        QuadElement::resetSharedShadersForTests();
        resetSingletons();
    }
}
