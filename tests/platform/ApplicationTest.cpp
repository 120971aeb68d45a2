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
};

// Each run is a process of its own: the engine context starts fresh, as it does there.
class ApplicationRuns : public testing::TestWithParam<RunCase> {
protected:
    ApplicationRuns() { resetSingletons(); }
    ~ApplicationRuns() override { resetSingletons(); }
    static void resetSingletons()
    {
        CTX::resetForTests();
        Main::resetForTests();
    }
};

}  // namespace

TEST_P(ApplicationRuns, EndWithTheirStatus)
{
    TempFolder folder;
    std::ofstream(folder.path() / "good.txt") << "0 touch-begin 1 10 10\n3 touch-end 1 10 10\n4 deactivate\n";
    std::ofstream(folder.path() / "bad.txt") << "0 touch-begin 1\n";
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(argument.starts_with('@') ? (folder.path() / argument.substr(1)).string() : argument);
    }
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    EXPECT_EQ(Application::run("lumadex", views), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationRuns,
    testing::Values(RunCase{"Help", {"--help"}, 0}, RunCase{"UnknownOption", {"--nope"}, 2},
                    RunCase{"HeadlessScripted", {"--headless", "--frames", "10", "--script", "@good.txt"}, 0},
                    RunCase{"HeadlessOnGl", {"--headless", "--frames", "3", "--gpu", "gl", "--ads", "on"}, 0},
                    RunCase{"MalformedScript", {"--headless", "--script", "@bad.txt"}, 2},
                    RunCase{"MissingScript", {"--headless", "--script", "@none.txt"}, 2}),
    [](const testing::TestParamInfo<RunCase>& entry) { return entry.param.name; });

// Statics such as the interface's shared shaders are released at exit, after the host and its
// GPU are gone: by then the engine must hold no GPU context, so they leave the GPU alone.
TEST_F(ApplicationRuns, LeaveTheEngineWithoutAGpuSoThatLateReleasesAreSafe)
{
    for (const char* gpu : {"recording", "gl"}) {
        const std::vector<std::string_view> arguments = {"--headless", "--frames", "5", "--gpu", gpu};
        ASSERT_EQ(Application::run("lumadex", arguments), 0);
        EXPECT_EQ(CTX::gpuContext(), nullptr) << gpu;
        EXPECT_EQ(CTX::stage(), nullptr) << gpu;
        QuadElement::resetSharedShadersForTests();
        resetSingletons();
    }
}
