#include "services/GamingAPILayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"

namespace {

// The desktop: neither iOS nor an Android game service.
class FacadeDesktopTest : public testing::Test {
protected:
    FacadeDesktopTest()
    {
        GamingAPILayer::resetForTests();
        platform::HostOptions options;
        options.headless = true;
        host = std::make_unique<platform::HeadlessHost>(options, platform::InputScript{}, output,
                                                        [] { return std::make_unique<platform::RecordingGpu>(); });
        GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_FAILED, [this](const auto&) { ++events; });
        GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_SUCCEEDED, [this](const auto&) { ++events; });
        GamingAPILayer::init(host->platform());
    }
    ~FacadeDesktopTest() override { GamingAPILayer::resetForTests(); }

    platform::RecordingDebugOutput output;
    std::unique_ptr<platform::HeadlessHost> host;
    int events = 0;
};

}  // namespace

TEST_F(FacadeDesktopTest, NothingIsSupportedAndEveryRequestReturnsFalse)
{
    EXPECT_FALSE(GamingAPILayer::isIOS());
    EXPECT_FALSE(GamingAPILayer::isSupported());
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    EXPECT_TRUE(GamingAPILayer::isLoginSupported());
    EXPECT_FALSE(GamingAPILayer::submitScore(10, "board", "board_ios"));
    EXPECT_FALSE(GamingAPILayer::loadScores("board", "board_ios"));
    EXPECT_FALSE(GamingAPILayer::loadAchievements());
    GamingAPILayer::unlockAchievement("a", "a");
    GamingAPILayer::showLeaderboard("board", "board_ios");
    GamingAPILayer::showAchievements();
    GamingAPILayer::signIn([this](bool) { ++events; });
    GamingAPILayer::signOut();
    host->runFrames(10);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(output.lines().empty()) << output.lines().front();
}

TEST(FacadeBeforeInit, QueriesReportNothingAndRequestsReturnFalse)
{
    GamingAPILayer::resetForTests();
    EXPECT_FALSE(GamingAPILayer::isIOS());
    EXPECT_FALSE(GamingAPILayer::isSupported());
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    EXPECT_FALSE(GamingAPILayer::submitScore(1, "a", "b"));
    EXPECT_FALSE(GamingAPILayer::loadScores("a", "b"));
    EXPECT_FALSE(GamingAPILayer::loadAchievements());
    EXPECT_NO_THROW(GamingAPILayer::unlockAchievement("a", "b"));
    EXPECT_NO_THROW(GamingAPILayer::showLeaderboard("a", "b"));
    EXPECT_NO_THROW(GamingAPILayer::showAchievements());
    EXPECT_NO_THROW(GamingAPILayer::signIn());
    EXPECT_NO_THROW(GamingAPILayer::signOut());
}
