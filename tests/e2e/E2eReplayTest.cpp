#include "E2eApp.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/BitmapDecoder.h"

namespace {

const std::filesystem::path SESSIONS = LUMADEX_E2E_SESSIONS;

platform::Bitmap readPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return platform::BitmapDecoder::decode(bytes);
}

// The replay's last frame, from the application's own command line.
platform::Bitmap replay(const std::filesystem::path& session, const std::filesystem::path& folder) {
    const std::string shot = (folder / "replayed.png").string();
    const std::string script = session.string();
    const std::vector<std::string_view> arguments{"--headless", "--gpu",        "gl", "--script",
                                                  script,       "--screenshot", shot};
    EXPECT_EQ(Application::run("lumadex", arguments), 0);
    CTX::resetForTests();
    Main::resetForTests();
    return readPng(shot);
}

int32_t largestChannelDifference(const platform::Bitmap& a, const platform::Bitmap& b) {
    int32_t largest = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int32_t difference =
                int32_t((a.pixels()[i] >> shift) & 0xFF) - int32_t((b.pixels()[i] >> shift) & 0xFF);
            largest = std::max(largest, std::abs(difference));
        }
    }
    return largest;
}

// A session on the real clock (frames as they come, steps as they fall), with the device's
// own random seed: the file holds all the replay needs. With LUMADEX_E2E_UPDATE=1 the session
// and its picture become the committed ones below; look at the picture before committing.
TEST(E2eReplay, ARecordedSessionReplaysHeadlessToTheSameLastPicture) {
    TempFolder folder;
    const std::filesystem::path session = folder.path() / "session.txt";
    platform::HostOptions options = E2eApp::optionsFor(folder.path());
    options.record = session;
    options.width = 270;
    options.height = 480;
    options.seed.reset();
    options.tickMilliseconds.reset();
    std::optional<platform::Bitmap> played;
    {
        E2eApp app(options, true);
        app.frames(3);
        ASSERT_EQ(app.scorePoints(7), 7);
        app.press(E2eApp::SOUND);
        app.frames(12);
        played.emplace(app.lastFrame());
    }
    const platform::Bitmap replayed = replay(session, folder.path());
    ASSERT_EQ(replayed.width(), played->width());
    ASSERT_EQ(replayed.height(), played->height());
    EXPECT_EQ(largestChannelDifference(replayed, *played), 0);
    if (const char* update = std::getenv("LUMADEX_E2E_UPDATE"); update && std::string(update) == "1") {
        std::filesystem::copy_file(session, SESSIONS / "seven-points.session",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(folder.path() / "replayed.png", SESSIONS / "seven-points.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// A session recorded earlier still replays, to its picture (within 3 of 255 a channel, as GPUs round).
TEST(E2eReplay, TheCommittedSessionReplaysToItsPicture) {
    TempFolder folder;
    const platform::Bitmap replayed = replay(SESSIONS / "seven-points.session", folder.path());
    const platform::Bitmap expected = readPng(SESSIONS / "seven-points.png");
    ASSERT_EQ(replayed.width(), expected.width());
    ASSERT_EQ(replayed.height(), expected.height());
    EXPECT_LE(largestChannelDifference(replayed, expected), 3);
}

} // namespace
