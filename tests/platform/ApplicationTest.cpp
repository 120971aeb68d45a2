#include "app/Application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "game/Main.h"
#include "orvik/CTX.h"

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
