/*
 * Runs the same facade requests on three simulated platforms and checks what arrives at the
 * service and which events come back. Each PlatformCase holds the ids and texts expected on its
 * platform, and the fixture's ready() leaves the recorded events and lines empty for the test
 * body. Most tests then make a request, run ANSWERED frames so that the answer can arrive, and
 * compare. The desktop has no service, so simulated() must be asked before a test touches
 * rig.service() or the null ids.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ServiceRig.h"

using platform::SimulatedServices;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* BOARD_ANDROID = "CgkIboardAndroid01";
constexpr const char* BOARD_IOS = "easymode";
constexpr const char* ACHIEVEMENT_ANDROID = "CgkIachAndroid0001";
constexpr const char* ACHIEVEMENT_IOS = "ach.ios.first";

// One platform and what the facade's requests reach there.
struct PlatformCase {
    const char* name;
    SimulatedServices services;
    bool ios;
    const char* board;        // the board id the service receives; none on the desktop
    const char* achievement;  // the achievement id the service receives
    const char* screenPrefix; // the service's debug lines
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter; without
// it a failure message would show the raw bytes of the struct.
void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

const PlatformCase ANDROID{"Android",     SimulatedServices::Android, false,
                           BOARD_ANDROID, ACHIEVEMENT_ANDROID,        "simulated Play Games: "};
const PlatformCase IOS{"Ios",     SimulatedServices::Ios, true,
                       BOARD_IOS, ACHIEVEMENT_IOS,        "simulated Game Center: "};
const PlatformCase DESKTOP{"Desktop", SimulatedServices::Off, false, nullptr, nullptr, nullptr};

// Each case runs on a host whose service is ready: signed in on Android, authenticated on iOS.
class FacadeRowsTest : public testing::TestWithParam<PlatformCase> {
protected:
    FacadeRowsTest() : rig(GetParam().services) { rig.ready(); }

    // Derived from the board id, so a new row with a service must name its board and a row without
    // one must leave it null.
    bool simulated() const { return GetParam().board != nullptr; }
    // Looks for the player's own row by the name the service gives it, and returns nothing if the
    // board has none. It dereferences the service, which is null on the desktop.
    std::optional<platform::SimulatedGameService::Entry> ownEntry(const char* board) {
        const auto entries = rig.service().board(board);
        const auto own =
            std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.playerName == "You"; });
        // Copies the entry out, since entries ends with this call.
        return own == entries.end() ? std::nullopt : std::optional(*own);
    }

    ServiceRig rig;
};

} // namespace

TEST_P(FacadeRowsTest, Queries) {
    EXPECT_EQ(GamingAPILayer::isIOS(), GetParam().ios);
    EXPECT_EQ(GamingAPILayer::isSupported(), simulated());
    // Login support differs from isSupported: the desktop row expects it although no service is
    // there, and iOS is the one row without it.
    EXPECT_EQ(GamingAPILayer::isLoginSupported(), !GetParam().ios);
    EXPECT_EQ(GamingAPILayer::isSignedIn(), simulated());
}

TEST_P(FacadeRowsTest, SubmitScoreGoesToThePlatformsBoardOnly) {
    // The return value tells whether the request was handed over, not whether the score was kept;
    // that is checked after the frames.
    EXPECT_EQ(GamingAPILayer::submitScore(120, BOARD_ANDROID, BOARD_IOS), simulated());
    rig.frames(ServiceRig::ANSWERED);
    if (simulated()) {
        const auto own = ownEntry(GetParam().board);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->score, 120);
        // The other platform's id must have no entry of the player; swapping the ids or submitting
        // to both would leave one.
        EXPECT_FALSE(ownEntry(GetParam().ios ? BOARD_ANDROID : BOARD_IOS));
    }
    // A successful submit raises none of the recorded events; only a failed one does.
    EXPECT_THAT(rig.events, IsEmpty());
}

TEST_P(FacadeRowsTest, LoadScoresDeliversTheBoardBestFirst) {
    // Submitted in the same frame as the load, and the list that arrives must already contain the
    // 120.
    GamingAPILayer::submitScore(120, BOARD_ANDROID, BOARD_IOS);
    EXPECT_EQ(GamingAPILayer::loadScores(BOARD_ANDROID, BOARD_IOS), simulated());
    rig.frames(ServiceRig::ANSWERED);
    if (!simulated()) {
        EXPECT_THAT(rig.events, IsEmpty());
        return;
    }
    ASSERT_EQ(rig.records.size(), 1u);
    const GamingAPILayerEvent& e = rig.records[0];
    EXPECT_EQ(e.type, "LOAD_SCORES_SUCCEEDED");
    // The rivals of the day plus the player's own row.
    const std::size_t count = 1 + platform::SimulatedGameService::RIVALS_PER_DAY;
    ASSERT_EQ(e.scoreList.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const GamingScoreData& s = e.scoreList[i];
        // Ranks start at 1 and have no gaps: the entry at index 0 has boardRank 1 and displayRank
        // "1".
        EXPECT_EQ(s.boardRank, static_cast<int32_t>(i + 1));
        EXPECT_EQ(s.displayRank, std::to_string(i + 1));
        EXPECT_EQ(s.displayScore, std::to_string(s.boardScore));
        EXPECT_FALSE(s.playerId.empty());
        EXPECT_GT(s.timestamp, 1.6e12);
        if (i > 0) {
            // Equal neighbours are allowed, so a tie between two players does not fail the order
            // check.
            EXPECT_LE(s.boardScore, e.scoreList[i - 1].boardScore);
        }
    }
    EXPECT_EQ(
        std::count_if(e.scoreList.begin(), e.scoreList.end(),
                      [](const GamingScoreData& s) { return s.playerName == "You" && s.boardScore == 120; }),
        1);
    if (GetParam().ios) {
        // Compares without regard to order and lets other lines stand between these.
        EXPECT_THAT(rig.lines(),
                    testing::IsSupersetOf({"requesting scores easymode", "recv leaderboard stuff",
                                           "informing handlers", "submit score success"}));
    }
}

TEST_P(FacadeRowsTest, UnlockAchievementReachesThePlatformsService) {
    GamingAPILayer::unlockAchievement(ACHIEVEMENT_ANDROID, ACHIEVEMENT_IOS);
    rig.frames(ServiceRig::ANSWERED);
    if (simulated()) {
        EXPECT_THAT(rig.service().unlockedAchievements(), ElementsAre(GetParam().achievement));
    } else {
        // On the desktop the request must vanish without a trace: there is no service object and
        // no debug line.
        EXPECT_EQ(rig.host->core().simulatedGameService(), nullptr);
        EXPECT_THAT(rig.lines(), IsEmpty());
    }
}

TEST_P(FacadeRowsTest, LoadAchievementsAnswersOnAndroidOnly) {
    // The service knows the achievement by its own id; this mapping lets the event name it by the
    // key "first".
    GamingAPILayer::addAchievementMapping("first", ACHIEVEMENT_ANDROID, std::nullopt);
    GamingAPILayer::unlockAchievement(ACHIEVEMENT_ANDROID, ACHIEVEMENT_IOS);
    // True on iOS as well: the request is handed over there, but no event follows.
    EXPECT_EQ(GamingAPILayer::loadAchievements(), simulated());
    rig.frames(ServiceRig::ANSWERED);
    if (GetParam().services == SimulatedServices::Android) {
        EXPECT_THAT(rig.events, ElementsAre("LOAD_ACHIEVEMENTS_SUCCEEDED first:unlocked"));
    } else {
        EXPECT_THAT(rig.events, IsEmpty());
    }
}

TEST_P(FacadeRowsTest, TheScreensOpenOnThePlatformsService) {
    GamingAPILayer::showLeaderboard(BOARD_ANDROID, BOARD_IOS);
    GamingAPILayer::showAchievements();
    if (!simulated()) {
        EXPECT_THAT(rig.lines(), IsEmpty());
        return;
    }
    // Stays below the early return, because building a std::string from the desktop row's null
    // pointer would be undefined.
    const std::string prefix = GetParam().screenPrefix;
    const auto lines = rig.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], testing::StartsWith(prefix + "leaderboard screen " + GetParam().board + ": 1 "));
    // This test unlocks nothing, hence "none".
    EXPECT_EQ(lines[1], prefix + "achievements screen none");
}

TEST_P(FacadeRowsTest, SignInAndSignOutConcernAndroidOnly) {
    GamingAPILayer::signOut();
    // On iOS the authentication outlasts signOut; on Android the sign-in made by ready() is gone,
    // and the desktop had none.
    EXPECT_EQ(GamingAPILayer::isSignedIn(), GetParam().ios);
    GamingAPILayer::signIn();
    rig.frames(ServiceRig::ANSWERED);
    if (GetParam().services == SimulatedServices::Android) {
        EXPECT_THAT(rig.events, ElementsAre("SIGN_IN_SUCCEEDED"));
    } else {
        EXPECT_THAT(rig.events, IsEmpty());
    }
    EXPECT_EQ(GamingAPILayer::isSignedIn(), simulated());
}

INSTANTIATE_TEST_SUITE_P(Platforms, FacadeRowsTest, testing::Values(ANDROID, IOS, DESKTOP),
                         [](const testing::TestParamInfo<PlatformCase>& entry) { return entry.param.name; });
