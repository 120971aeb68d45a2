/*
 * Plays one point with the developer keys on or off, presses T and checks how much of the
 * countdown is left. A separate test checks that the help text names the option.
 */
#include "E2eApp.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Application.h"

#include <string_view>
#include <vector>

namespace {

struct KeysCase {
    const char* name;
    bool developerKeys;
    bool fiveSecondsLeft;
};

class E2eDeveloperKeys : public testing::TestWithParam<KeysCase> {};

// A player's T key is a key like any other; only with the developer keys does it leave five seconds.
TEST_P(E2eDeveloperKeys, TheTKeyLeavesFiveSecondsOnlyWithTheDeveloperKeys) {
    TempFolder data;
    platform::HostOptions options = E2eApp::optionsFor(data.path());
    // optionsFor() turns the developer keys on, so the Player row depends on this line to switch
    // them off.
    options.developerKeys = GetParam().developerKeys;
    E2eApp app(options);
    app.frames(2);
    ASSERT_TRUE(app.scorePoint());
    app.pushKey(SDLK_t);
    app.frames(1);
    if (GetParam().fiveSecondsLeft) {
        EXPECT_LE(app.game().time(), Game::TIME_LEFT_BY_KEY);
    } else {
        // The countdown starts at 20000 ms, and scorePoint() and the key take three frames of 33
        // ms, so at most about 99 ms are gone: roughly 19900 is left, well above the bound.
        EXPECT_GT(app.game().time(), 19000);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, E2eDeveloperKeys,
                         testing::Values(KeysCase{"Player", false, false}, KeysCase{"Developer", true, true}),
                         [](const testing::TestParamInfo<KeysCase>& entry) { return entry.param.name; });

TEST(E2eDeveloperKeysHelp, TheHelpNamesTheOption) {
    const std::vector<std::string_view> help = {"--help"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(Application::run("lumadex", help), 0);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::HasSubstr("--developer-keys     keys for testing the game"));
}

} // namespace
