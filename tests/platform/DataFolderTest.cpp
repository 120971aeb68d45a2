/*
 * Checks DataFolder::problem, which returns nothing for a usable folder and a reason otherwise. It
 * also changes the disk: a missing folder is created with its parents, so the tests work below a
 * TempFolder.
 */
#include "platform/host/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"

using platform::DataFolder;
using testing::HasSubstr;

TEST(DataFolder, IsMadeWhenMissingAndThenHasNoProblem) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / "a" / "b";
    EXPECT_EQ(DataFolder::problem(folder), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the write test leaves nothing behind";
}

TEST(DataFolder, NamesWhatIsWrongWithAFolderTheStoreCannotSaveIn) {
    TempFolder temp;
    const std::filesystem::path file = temp.path() / "data.json";
    // One regular file serves two cases: given as the folder itself it is the wrong kind, and a
    // path below it cannot be created.
    std::ofstream(file) << "{}";
    const struct {
        std::filesystem::path folder;
        const char* problem;
    } cases[] = {
        {file, "it is not a folder"},
        {file / "inside", "it cannot be made"},
        // No file can be made there, not even by the superuser.
        {"/proc", "no file can be written there"},
    };
    for (const auto& bad : cases) {
        const std::optional<std::string> problem = DataFolder::problem(bad.folder);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(problem.has_value()) << bad.folder;
        EXPECT_THAT(*problem, HasSubstr(bad.problem)) << bad.folder;
    }
}
