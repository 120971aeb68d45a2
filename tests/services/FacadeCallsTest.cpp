/*
 * Checks which calls GamingAPILayer makes on the Play Games and Game Center services, depending on
 * the platform and on whether the player is signed in. FacadeCalls starts a simulated host, lets
 * the test adjust the two fakes, and initialises the facade on them; the fakes write down what
 * they are asked. The facade is reached through static functions, so the tests call it directly
 * and use the fixture object for the record. One table covers the requests with a ready service,
 * and the remaining tests cover initialisation and services that are not ready.
 */
#include "services/GamingAPILayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FacadeHost.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The facade on a host whose two game services are fakes; the platform version text says
// whether it is iOS.
class FacadeCalls : public FacadeHost {
public:
    // The prepare function must run before the facade is initialised, because initialisation
    // already acts on the fakes' state: an unauthenticated player, for example, is asked to
    // authenticate there.
    explicit FacadeCalls(bool ios, std::function<void(FakePlayGames&, FakeGameCenter&)> prepare = {}) {
        start(on(ios ? platform::SimulatedPlatform::Ios : platform::SimulatedPlatform::Android));
        if (prepare) {
            prepare(playGames, gameCenter);
        }
        initFacadeOnFakes();
    }

    // Every call either service received, Android first.
    std::vector<std::string> calls() const {
        // The result is grouped by service, so it shows the order of calls within one service but
        // not between the two.
        std::vector<std::string> all;
        for (const auto& c : playGames.calls) {
            all.push_back("android " + c);
        }
        for (const auto& c : gameCenter.calls) {
            all.push_back("ios " + c);
        }
        return all;
    }
    // Drops the calls made by initialisation, so that a test compares only what its own requests
    // caused.
    void forget() {
        playGames.calls.clear();
        gameCenter.calls.clear();
    }
};

struct RequestCase {
    const char* name;
    std::function<bool()> request; // returns what the facade returned (true for operations without a result)
    std::vector<std::string> android; // the calls on Android with the player signed in
    std::vector<std::string> ios;     // the calls on iOS with the player authenticated
    // The debug lines expected on iOS; the Android half of the test compares calls alone.
    std::vector<std::string> iosLines;
};

// GoogleTest finds this function by its name and prints the case by it; a struct with a
// std::function has no readable form of its own.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class FacadeRequests : public testing::TestWithParam<RequestCase> {};

// Gives operations without a result the same shape as requests, so that one table can hold both.
// Its true says nothing about whether a service was asked; the recorded calls show that.
bool noResult(const std::function<void()>& operation) {
    operation();
    return true;
}

} // namespace

TEST_P(FacadeRequests, AskTheReadyServiceForExactlyThisWithTheseArguments) {
    const RequestCase& c = GetParam();
    {
        // Each platform has its own block, so the Android host is gone before the iOS one
        // initialises the shared facade.
        FacadeCalls android(false);
        android.forget();
        EXPECT_TRUE(c.request());
        EXPECT_THAT(android.calls(), ElementsAreArray(c.android));
    }
    {
        // Play Games has to be switched off here: when both fakes are ready, requests such as
        // submitScore go to Android even on iOS.
        FacadeCalls ios(true, [](FakePlayGames& playGames, FakeGameCenter&) { playGames.supported = false; });
        ios.forget();
        EXPECT_TRUE(c.request());
        EXPECT_THAT(ios.calls(), ElementsAreArray(c.ios));
        EXPECT_THAT(ios.output.lines(), ElementsAreArray(c.iosLines));
    }
}

// Each request passes different ids for the two platforms, so a mix-up would show in the calls.
// Unlocking becomes a report of 100 percent on iOS, and loading scores there asks for 25 of
// today's global scores. Signing in and out have empty iOS lists because Game Center gets no call
// for them.
INSTANTIATE_TEST_SUITE_P(
    Table, FacadeRequests,
    testing::Values(
        RequestCase{"SubmitScore",
                    [] { return GamingAPILayer::submitScore(42, "boardA", "boardI"); },
                    {"android submitScore boardA 42"},
                    {"ios submitScore 42 boardI"},
                    {}},
        RequestCase{"LoadScores",
                    [] { return GamingAPILayer::loadScores("boardA", "boardI"); },
                    {"android loadScores boardA 0"},
                    {"ios requestScores boardI global today 25 everyone"},
                    {"requesting scores boardI"}},
        RequestCase{"LoadAchievements",
                    [] { return GamingAPILayer::loadAchievements(); },
                    {"android loadAchievements"},
                    {"ios requestAchievements"},
                    {}},
        RequestCase{"UnlockAchievement",
                    [] { return noResult([] { GamingAPILayer::unlockAchievement("a", "i"); }); },
                    {"android unlockAchievement a"},
                    {"ios reportAchievement i 100"},
                    {}},
        RequestCase{"ShowLeaderboard",
                    [] { return noResult([] { GamingAPILayer::showLeaderboard("a", "i"); }); },
                    {"android showLeaderboard a"},
                    {"ios showLeaderboard i"},
                    {}},
        RequestCase{"ShowAchievements",
                    [] { return noResult([] { GamingAPILayer::showAchievements(); }); },
                    {"android showAchievements"},
                    {"ios showAchievements"},
                    {}},
        RequestCase{
            "SignIn", [] { return noResult([] { GamingAPILayer::signIn(); }); }, {"android signIn"}, {}, {}},
        RequestCase{"SignOut",
                    [] { return noResult([] { GamingAPILayer::signOut(); }); },
                    {"android signOut"},
                    {},
                    {}}),
    [](const testing::TestParamInfo<RequestCase>& entry) { return entry.param.name; });

TEST(FacadeInit, OnAndroidMakesTheSharedInstanceAndTouchesNoGameCenter) {
    FacadeCalls android(false);
    EXPECT_THAT(android.calls(), ElementsAre("android createInstance"));
}

TEST(FacadeInit, OnIosMakesTheControllerAndAuthenticatesAPlayerNotYetAuthenticated) {
    // The fake counts as authenticated unless told otherwise, so this case has to clear the flag
    // before initialisation.
    FacadeCalls ios(true,
                    [](FakePlayGames&, FakeGameCenter& gameCenter) { gameCenter.authenticated = false; });
    EXPECT_THAT(ios.calls(), ElementsAre("ios controller", "ios authenticatePlayer"));
    // The fake's state is brought in line with the event before the event is fired.
    ios.gameCenter.authenticated = true;
    ios.host->platform().stage.deliver(ios.gameCenter.playerAuthenticated);
    EXPECT_THAT(ios.output.lines(), ElementsAre("auth success"));
}

TEST(FacadeInit, OnIosWithThePlayerAuthenticatedAlreadyNeitherAsksNorListensForIt) {
    FacadeCalls ios(true);
    EXPECT_THAT(ios.calls(), ElementsAre("ios controller"));
    // The signal fires, but no line "auth success" follows, which shows that nothing subscribed to
    // it during initialisation.
    ios.host->platform().stage.deliver(ios.gameCenter.playerAuthenticated);
    EXPECT_THAT(ios.output.lines(), IsEmpty());
}

TEST(FacadeInit, OnIosWithoutGameCenterIsSupportedYetEveryRequestReturnsFalse) {
    FacadeCalls ios(true, [](FakePlayGames& playGames, FakeGameCenter& gameCenter) {
        playGames.supported = false;
        gameCenter.supported = false;
    });
    // On iOS this answers true even with both services unsupported, so it does not tell a caller
    // that a request will succeed.
    EXPECT_TRUE(GamingAPILayer::isSupported());
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    EXPECT_FALSE(GamingAPILayer::isLoginSupported());
    EXPECT_FALSE(GamingAPILayer::submitScore(1, "a", "i"));
    EXPECT_FALSE(GamingAPILayer::loadScores("a", "i"));
    EXPECT_FALSE(GamingAPILayer::loadAchievements());
    GamingAPILayer::showLeaderboard("a", "i");
    // The calls were not forgotten after initialisation, so this also shows that no controller was
    // made. It is the only check on showLeaderboard, which returns nothing.
    EXPECT_THAT(ios.calls(), IsEmpty());
}

// Only the platform version text at position 0 says iOS, case-sensitively.
TEST(FacadeInit, IsIosReadsThePlatformVersionText) {
    FacadeHost rig;
    const platform::Platform& p = rig.start({}).platform();
    for (const auto& [text, ios] : std::vector<std::pair<std::string, bool>>{{"IOS 17.1", true},
                                                                             {"IOS", true},
                                                                             {"ios 17", false},
                                                                             {" IOS", false},
                                                                             {"AND 14", false},
                                                                             {"", false}}) {
        platform::DeviceFacts device("en", text, rig.host->clock(), 1);
        // Takes the running host's parts but swaps in a device with the text under test and the
        // two fakes, so the version text is what differs between rounds.
        platform::Platform withText{p.stage, p.gpuLayer,    p.debugOverlay, p.debugOutput,
                                    p.store, p.sound,       p.links,        device,
                                    p.ads,   rig.playGames, rig.gameCenter};
        // Clears what the round before left in the facade, so that each answer comes from the
        // current text.
        GamingAPILayer::resetForTests();
        GamingAPILayer::init(withText);
        EXPECT_EQ(GamingAPILayer::isIOS(), ios) << text;
        EXPECT_EQ(GamingAPILayer::isLoginSupported(), !ios) << text;
    }
}

TEST(FacadeReadiness, AndroidRequestsWaitForTheSignIn) {
    // The service is supported and only the sign-in is missing, which is enough to hold back all
    // six requests below.
    FacadeCalls android(false, [](FakePlayGames& playGames, FakeGameCenter&) { playGames.signedIn = false; });
    android.forget();
    EXPECT_TRUE(GamingAPILayer::isSupported());
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    EXPECT_FALSE(GamingAPILayer::submitScore(1, "a", "i"));
    EXPECT_FALSE(GamingAPILayer::loadScores("a", "i"));
    EXPECT_FALSE(GamingAPILayer::loadAchievements());
    // These three return nothing, so the empty call list at the end is what proves that they were
    // held back.
    GamingAPILayer::unlockAchievement("a", "i");
    GamingAPILayer::showLeaderboard("a", "i");
    GamingAPILayer::showAchievements();
    EXPECT_THAT(android.calls(), IsEmpty());
}

// Android comes first for the requests with a result; unlocking asks every ready service.
TEST(FacadeReadiness, WithBothServicesReadyRequestsGoToAndroidAndUnlockingToBoth) {
    // An iOS host with Play Games left supported makes both services ready at once.
    FacadeCalls both(true);
    both.forget();
    EXPECT_TRUE(GamingAPILayer::submitScore(3, "a", "i"));
    GamingAPILayer::unlockAchievement("a", "i");
    GamingAPILayer::showLeaderboard("a", "i");
    // submitScore stops at Android, and unlocking reaches both. The leaderboard goes to Game
    // Center alone here, although Android is ready too.
    EXPECT_THAT(both.calls(), ElementsAre("android submitScore a 3", "android unlockAchievement a",
                                          "ios reportAchievement i 100", "ios showLeaderboard i"));
}
