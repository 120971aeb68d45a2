/*
 * Checks how GamingAPILayer turns the signals of the two game services into its own events, and
 * how it runs the handlers added for them. A test starts the facade on fakes, adds handlers by
 * event type, and fires a fake's signal through the stage as a service's answer. The facade
 * converts the answer into one event record, which listen copies into a list for the test to
 * compare. For Game Center the debug lines are compared too, since several of its signals show up
 * there.
 */
#include "services/GamingAPILayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "FacadeHost.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Score = platform::PlayGamesExtension::Score;
using Achievement = platform::PlayGamesExtension::Achievement;
using GcScore = platform::GameCenterController::Score;

namespace {

// The facade on fake services whose answers a test fires; the received events are kept.
class FacadeEventsTest : public testing::Test, public FacadeHost {
protected:
    // Mappings and handlers added before stay.
    void start(bool ios) {
        // The base class's start is named in full because this one hides it. The host must be
        // running before the facade can be initialised on its platform.
        FacadeHost::start(on(ios ? platform::SimulatedPlatform::Ios : platform::SimulatedPlatform::Android));
        initFacadeOnFakes();
    }

    void listen(std::string_view type) {
        // Keeps a copy, so the record can still be read after the delivery is over.
        GamingAPILayer::addEventHandler(type, [this](const GamingAPILayerEvent& e) { events.push_back(e); });
    }
    // The type_identity_t keeps the arguments out of type deduction, so Args comes from the signal
    // alone. That lets a test pass "fine" for a string or std::nullopt for an optional list.
    template <class... Args>
    void fire(const platform::Signal<Args...>& signal, std::type_identity_t<Args>... args) {
        host->platform().stage.deliver(signal, args...);
    }

    std::vector<GamingAPILayerEvent> events;
};

} // namespace

TEST_F(FacadeEventsTest, AndroidTextEventsCarryTheServicesReasonAndNothingElse) {
    start(false);
    for (const auto type :
         {GamingAPILayerEvent::SIGN_IN_SUCCEEDED, GamingAPILayerEvent::SIGN_IN_FAILED,
          GamingAPILayerEvent::SUBMIT_SCORE_FAILED, GamingAPILayerEvent::LOAD_SCORES_FAILED}) {
        listen(type);
    }
    fire(playGames.signInSucceeded, "fine");
    fire(playGames.signInFailed, "no network");
    fire(playGames.submitScoreFailed, "quota");
    fire(playGames.loadScoresFailed, "timeout");
    // Must stop the test when it fails, because the loop below uses the number of events to index
    // the four expected pairs.
    ASSERT_EQ(events.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected{{"SIGN_IN_SUCCEEDED", "fine"},
                                                                    {"SIGN_IN_FAILED", "no network"},
                                                                    {"SUBMIT_SCORE_FAILED", "quota"},
                                                                    {"LOAD_SCORES_FAILED", "timeout"}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].first);
        EXPECT_EQ(events[i].message, expected[i].second);
        EXPECT_TRUE(events[i].scoreList.empty() && events[i].achievementList.empty());
    }
}

TEST_F(FacadeEventsTest, AndroidScoresBecomeRecordsInTheServicesOrderAndNoListAnEmptyOne) {
    start(false);
    listen(GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The ranks and scores arrive as doubles and become 32-bit integers. Fractions are cut off, so
    // 2.9 gives 2 and 1234.7 gives 1234; values out of range stop at the limit, so 1e12 gives
    // 2147483647; NaN gives 0. The timestamp stays a double, since 1.5e12 would not fit.
    fire(playGames.loadScoresSucceeded,
         std::vector<Score>{{"2nd", "1,234", "p2", "Blink", 2.9, 1234.7, 1.5e12},
                            {"1st", "huge", "p1", "Aurora", -1, 1e12, 7},
                            {"?", "?", "p3", "Nan", nan, -1e12, 0}});
    // The service may answer without a list. Handlers still get their event, with an empty list in
    // it.
    fire(playGames.loadScoresSucceeded, std::nullopt);
    ASSERT_EQ(events.size(), 2u);
    const auto& list = events[0].scoreList;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].displayRank, "2nd");
    EXPECT_EQ(list[0].displayScore, "1,234");
    EXPECT_EQ(list[0].playerId, "p2");
    EXPECT_EQ(list[0].playerName, "Blink");
    EXPECT_EQ(list[0].boardRank, 2);
    EXPECT_EQ(list[0].boardScore, 1234);
    EXPECT_EQ(list[0].timestamp, 1.5e12);
    EXPECT_EQ(list[1].playerName, "Aurora");
    EXPECT_EQ(list[1].boardRank, -1);
    EXPECT_EQ(list[1].boardScore, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(list[2].boardRank, 0);
    EXPECT_EQ(list[2].boardScore, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(events[1].type, "LOAD_SCORES_SUCCEEDED");
    EXPECT_TRUE(events[1].scoreList.empty());
}

TEST_F(FacadeEventsTest, AndroidAchievementsAreMappedAndUnlockedOnlyInStateZero) {
    // One mapping is added before the start and one after it, and both must work. The second has
    // no Game Center id.
    GamingAPILayer::addAchievementMapping("easy", "CgkI_easy", "gc.easy");
    start(false);
    GamingAPILayer::addAchievementMapping("hard", "CgkI_hard", std::nullopt);
    listen(GamingAPILayerEvent::LOAD_ACHIEVEMENTS_SUCCEEDED);
    // Only state 0 counts as unlocked; 1 and 2 do not. An id without a mapping stays in the list
    // with no achievementId, as the third entry shows. The fourth carries a Game Center id and
    // still becomes "easy", because ids of both services are looked up here.
    fire(playGames.loadAchievementsSucceeded, std::vector<Achievement>{{"CgkI_easy", "Easy", "Score 20", 0},
                                                                       {"CgkI_hard", "Hard", "Score 200", 1},
                                                                       {"CgkI_never", "Won", "Win", 0},
                                                                       {"gc.easy", "Same map", "", 2}});
    ASSERT_EQ(events.size(), 1u);
    const auto& list = events[0].achievementList;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].achievementId, "easy");
    EXPECT_EQ(list[0].name, "Easy");
    EXPECT_EQ(list[0].description, "Score 20");
    EXPECT_TRUE(list[0].isUnlocked);
    EXPECT_EQ(list[1].achievementId, "hard");
    EXPECT_FALSE(list[1].isUnlocked);
    EXPECT_EQ(list[2].achievementId, std::nullopt);
    EXPECT_TRUE(list[2].isUnlocked);
    EXPECT_EQ(list[3].achievementId, "easy");
    EXPECT_FALSE(list[3].isUnlocked);
}

TEST_F(FacadeEventsTest, WithoutAHandlerAnEventIsDroppedAndOneAddedTwiceRunsTwiceWithTheSameRecord) {
    start(false);
    // Nothing listens yet, and the event is not kept for later: the handlers added below see only
    // the second one.
    fire(playGames.signInFailed, "dropped");
    // Holds addresses that are compared but never read through, since the record may be gone once
    // the delivery ends. Equal addresses show that both handlers got the same object and not a
    // copy each.
    std::vector<const GamingAPILayerEvent*> seen;
    const auto handler = [&](const GamingAPILayerEvent& e) { seen.push_back(&e); };
    GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_FAILED, handler);
    GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_FAILED, handler);
    // Would add a third entry to seen if handlers ran for types other than their own.
    GamingAPILayer::addEventHandler("NEVER_RAISED", handler);
    fire(playGames.signInFailed, "twice");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(FacadeEventsTest, HandlersRunInTheOrderAddedAndOneAddedDuringDeliveryRunsFromTheNextEvent) {
    start(false);
    std::vector<std::string> order;
    GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_FAILED, [&](const GamingAPILayerEvent&) {
        order.push_back("first");
        // Each run of the first handler adds another "late" one. The one added during the first
        // event runs at the second, and the one added during the second has no event left to run
        // for, so the order holds a single "late".
        GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_FAILED,
                                        [&](const GamingAPILayerEvent&) { order.push_back("late"); });
    });
    GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_FAILED,
                                    [&](const GamingAPILayerEvent&) { order.push_back("second"); });
    fire(playGames.signInFailed, "");
    fire(playGames.signInFailed, "");
    EXPECT_THAT(order, ElementsAre("first", "second", "first", "second", "late"));
}

TEST_F(FacadeEventsTest, GameCenterScoresBecomeRecordsAndEveryControllerEventItsLogLine) {
    start(true);
    // Fired before there is a handler, so it logs "recv leaderboard stuff" without "informing
    // handlers". This is why the first line appears twice in a row below.
    fire(gameCenter.scoresLoaded, std::vector<GcScore>{});
    listen(GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED);
    const auto date = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'123'456));
    // The score of 5,000,000,000 is above the 32-bit limit of 2,147,483,647 and is held at that
    // limit, while the display text "5G" passes through unchanged.
    fire(gameCenter.scoresLoaded, std::vector<GcScore>{{"G:1", "Nova", 3, 5'000'000'000, "5G", date},
                                                       {"G:2", "Quill", 4, 77, "77 points", date}});
    fire(gameCenter.playerNotAuthenticated, "cancelled");
    fire(gameCenter.playerNotAuthenticated, "");
    fire(gameCenter.authenticationChanged, "signed out");
    fire(gameCenter.scoreSubmitted);
    fire(gameCenter.scoreSubmissionFailed, "offline");
    fire(gameCenter.scoresFailed, "offline");
    fire(gameCenter.leaderboardViewClosed);
    // The last two signals fired, scoresFailed and leaderboardViewClosed, leave no line, so the
    // list ends with the failed submission.
    EXPECT_THAT(output.lines(),
                ElementsAre("recv leaderboard stuff", "recv leaderboard stuff", "informing handlers",
                            "auth fail cancelled", "auth fail", "auth changed signed out",
                            "submit score success", "submit score fail"));
    ASSERT_EQ(events.size(), 1u);
    const auto& list = events[0].scoreList;
    ASSERT_EQ(list.size(), 2u);
    // Game Center gives the rank as a number, and the facade makes the display text from it.
    EXPECT_EQ(list[0].displayRank, "3");
    EXPECT_EQ(list[0].displayScore, "5G");
    EXPECT_EQ(list[0].playerId, "G:1");
    EXPECT_EQ(list[0].playerName, "Nova");
    EXPECT_EQ(list[0].boardRank, 3);
    EXPECT_EQ(list[0].boardScore, std::numeric_limits<int32_t>::max());
    // The date becomes milliseconds since 1970 in a double, which holds this value exactly.
    EXPECT_EQ(list[0].timestamp, 1'700'000'123'456.0);
    EXPECT_EQ(list[1].displayScore, "77 points");
    EXPECT_EQ(list[1].boardScore, 77);
}

TEST_F(FacadeEventsTest, OnIosNoAndroidEventReachesTheHandlers) {
    start(true);
    listen(GamingAPILayerEvent::SIGN_IN_SUCCEEDED);
    listen(GamingAPILayerEvent::LOAD_ACHIEVEMENTS_SUCCEEDED);
    // The Android fake does fire its signals here; the facade, started on iOS, does not pass them
    // on.
    fire(playGames.signInSucceeded, "");
    fire(playGames.loadAchievementsSucceeded, std::vector<Achievement>{{"a", "A", "", 0}});
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(FacadeEventsTest, AfterAResetTheEarlierSubscriptionsIgnoreTheirEvents) {
    start(true);
    GamingAPILayer::resetForTests();
    // The controller's signal outlives the reset, and firing it must now have no effect, not even
    // a debug line.
    fire(gameCenter.scoresLoaded, std::vector<GcScore>{});
    EXPECT_THAT(output.lines(), IsEmpty());
    initFacadeOnFakes();
    listen(GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED);
    // The same signal has now been through two initialisations. One event and one pair of lines
    // show that only the newer subscription answers; if the older one woke up again, the handler
    // would run twice.
    fire(gameCenter.scoresLoaded, std::vector<GcScore>{{"G:1", "Nova", 1, 10, "10", {}}});
    EXPECT_EQ(events.size(), 1u);
    EXPECT_THAT(output.lines(), ElementsAre("recv leaderboard stuff", "informing handlers"));
}
