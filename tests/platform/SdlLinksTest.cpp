#include "platform/sdl/SdlLinks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/headless/RecordingDebugOutput.h"

namespace {

// The opener SDL starts is found on the PATH: this one writes to standard error as a failing
// desktop opener does, then leaves a file with the link it was given.
TEST(SdlLinks, TheOpenersOwnOutputNeverReachesTheGamesStandardError) {
    TempFolder folder;
    const std::filesystem::path opened = folder.path() / "opened";
    const std::filesystem::path opener = folder.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\necho 'opener noise: no method available' >&2\necho \"$1\" > \""
                          << opened.string() << ".part\"\nmv \"" << opened.string() << ".part\" \""
                          << opened.string() << "\"\n";
    chmod(opener.c_str(), 0700);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.path().string() + ":" + oldPath).c_str(), 1);

    platform::RecordingDebugOutput output;
    platform::SdlLinks links(output);
    testing::internal::CaptureStderr();
    links.open("https://play.google.com/store/apps/details?id=com.kolvenar.lumadex");
    // The opener runs on its own: wait until it reports, however long a loaded machine takes.
    while (!std::filesystem::exists(opened)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string stderrText = testing::internal::GetCapturedStderr();
    setenv("PATH", oldPath.c_str(), 1);

    std::ifstream link(opened);
    std::string given;
    std::getline(link, given);
    EXPECT_EQ(given, "https://play.google.com/store/apps/details?id=com.kolvenar.lumadex");
    EXPECT_THAT(stderrText, testing::Not(testing::HasSubstr("opener noise")));
    EXPECT_TRUE(output.lines().empty());
}

} // namespace
