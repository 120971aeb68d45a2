#include "services/GamingAPILayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FacadeHost.h"

using testing::IsEmpty;

namespace {

// Every request and operation of the facade, each once.
void askForEverything(int& signInAnswers) {
    EXPECT_FALSE(GamingAPILayer::submitScore(10, "board", "board_ios"));
    EXPECT_FALSE(GamingAPILayer::loadScores("board", "board_ios"));
    EXPECT_FALSE(GamingAPILayer::loadAchievements());
    GamingAPILayer::unlockAchievement("a", "a");
    GamingAPILayer::showLeaderboard("board", "board_ios");
    GamingAPILayer::showAchievements();
    GamingAPILayer::signIn([&signInAnswers](bool) { ++signInAnswers; });
    GamingAPILayer::signOut();
}

// The desktop: neither iOS nor an Android game service. The facade's two game services are
// fakes that say they are not supported and write down every call they get anyway.
class FacadeDesktopTest : public testing::Test, public FacadeHost {
protected:
    FacadeDesktopTest() {
        start(on(platform::SimulatedPlatform::Desktop));
        playGames.supported = false;
        gameCenter.supported = false;
        GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_FAILED,
                                        [this](const auto&) { ++events; });
        GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_SUCCEEDED,
                                        [this](const auto&) { ++events; });
        initFacadeOnFakes();
    }

    int events = 0;
};

} // namespace

TEST_F(FacadeDesktopTest, NothingIsSupportedAndNoRequestReachesAService) {
    ASSERT_FALSE(host->platform().playGames.isSupported())
        << "the fakes stand for the desktop's own services";
    ASSERT_FALSE(host->platform().gameCenter.isSupported());
    EXPECT_FALSE(GamingAPILayer::isIOS());
    EXPECT_FALSE(GamingAPILayer::isSupported());
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    EXPECT_TRUE(GamingAPILayer::isLoginSupported());
    askForEverything(events);
    host->runFrames(10);
    EXPECT_EQ(events, 0);
    EXPECT_THAT(playGames.calls, IsEmpty());
    EXPECT_THAT(gameCenter.calls, IsEmpty());
    EXPECT_TRUE(output.lines().empty()) << output.lines().front();
}

// After a reset the facade is as before init: it forgets the services it was started on.
TEST(FacadeBeforeInit, QueriesReportNothingAndNoRequestReachesTheServicesOfAnEarlierInit) {
    FacadeHost rig;
    rig.start(FacadeHost::on(platform::SimulatedPlatform::Ios));
    rig.initFacadeOnFakes();
    GamingAPILayer::resetForTests();
    rig.playGames.calls.clear();
    rig.gameCenter.calls.clear();
    EXPECT_FALSE(GamingAPILayer::isIOS());
    EXPECT_FALSE(GamingAPILayer::isSupported());
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    int signInAnswers = 0;
    askForEverything(signInAnswers);
    rig.host->runFrames(10);
    EXPECT_EQ(signInAnswers, 0);
    EXPECT_THAT(rig.playGames.calls, IsEmpty());
    EXPECT_THAT(rig.gameCenter.calls, IsEmpty());
}
