/*
 * Checks how failures injected into the simulated game services come out of the facade. The first
 * two tests let the sign-in fail, a table then runs single requests with one failure switched on,
 * and the last two change the failures midway or call the service past the facade. Failures go to
 * the rig's constructor because on iOS init already starts the authentication. In the table,
 * ready() drops what the sign-in produced, so that only the outcome of the request is compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ServiceRig.h"

using platform::SimulatedServiceFailures;
using platform::SimulatedServices;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The flags stand in the order sign-in, submit, load, and each of the three constants switches on
// one of them.
constexpr SimulatedServiceFailures SIGN_IN{true, false, false};
constexpr SimulatedServiceFailures SUBMIT{false, true, false};
constexpr SimulatedServiceFailures LOAD{false, false, true};

// Tells that no score of the player was kept on the board. Rows of rivals do not count, so the
// board itself may be full.
bool nobodyOwns(ServiceRig& rig, const char* board) {
    const auto entries = rig.service().board(board);
    return std::none_of(entries.begin(), entries.end(), [](const auto& e) { return e.playerName == "You"; });
}

} // namespace

TEST(Failures, AFailedAndroidSignInReachesTheHandlersAndLeavesEveryRequestUnsent) {
    ServiceRig rig(SimulatedServices::Android, SIGN_IN);
    std::vector<bool> callbacks;
    GamingAPILayer::signIn([&](bool signedIn) { callbacks.push_back(signedIn); });
    rig.frames(ServiceRig::ANSWERED);
    EXPECT_THAT(rig.events, ElementsAre("SIGN_IN_FAILED simulated sign-in failure"));
    // The callback is called with false on a failure; a caller waiting for it is not left without
    // an answer.
    EXPECT_THAT(callbacks, ElementsAre(false));
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    // False means the facade did not hand the request over. In the table below the player is
    // signed in, so the same call returns true and fails later.
    EXPECT_FALSE(GamingAPILayer::submitScore(1, "board", "board_ios"));
    EXPECT_FALSE(GamingAPILayer::loadScores("board", "board_ios"));
}

TEST(Failures, AFailedIosAuthenticationIsOnlyWrittenDown) {
    ServiceRig rig(SimulatedServices::Ios, SIGN_IN);
    // The authentication was started by init, so running the frames is enough. ready() would clear
    // the events whose absence is checked here.
    rig.frames(ServiceRig::ANSWERED);
    EXPECT_THAT(rig.output.lines(), ElementsAre("auth fail simulated authentication failure"));
    EXPECT_THAT(rig.events, IsEmpty());
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    EXPECT_FALSE(GamingAPILayer::submitScore(1, "board", "board_ios"));
}

namespace {

struct FailureCase {
    const char* name;
    SimulatedServices services;
    SimulatedServiceFailures failures;
    // A function because the table is built before a rig exists. It needs no rig argument, since
    // the facade is static.
    std::function<bool()> request; // made once the service is ready
    std::vector<std::string> events;
    std::vector<std::string> lines; // all debug lines after the request
};

class InjectedFailures : public testing::TestWithParam<FailureCase> {};

bool submit() { return GamingAPILayer::submitScore(77, "board", "board_ios"); }
bool loadScores() { return GamingAPILayer::loadScores("board", "board_ios"); }
bool loadAchievements() { return GamingAPILayer::loadAchievements(); }

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

} // namespace

// The request is handed over (true) and fails in the service's answer; the score is not kept.
TEST_P(InjectedFailures, AnswerAsTheServiceReportsThem) {
    const FailureCase& c = GetParam();
    ServiceRig rig(c.services, c.failures);
    rig.ready();
    EXPECT_TRUE(c.request());
    rig.frames(ServiceRig::ANSWERED);
    EXPECT_THAT(rig.events, ElementsAreArray(c.events));
    EXPECT_THAT(rig.lines(), ElementsAreArray(c.lines));
    // Holds for the load cases too, which submit nothing. The board differs because the facade
    // picks one of the two ids by platform.
    EXPECT_TRUE(nobodyOwns(rig, c.services == SimulatedServices::Ios ? "board_ios" : "board"));
}

// Failed Android submits and score loads become events and leave no debug line, while the iOS
// failures raise no event. In IosLoadScores the one line was written on sending; the failed answer
// adds none.
INSTANTIATE_TEST_SUITE_P(
    Table, InjectedFailures,
    testing::Values(
        FailureCase{"AndroidSubmit",
                    SimulatedServices::Android,
                    SUBMIT,
                    submit,
                    {"SUBMIT_SCORE_FAILED simulated submit failure"},
                    {}},
        FailureCase{"AndroidLoadScores",
                    SimulatedServices::Android,
                    LOAD,
                    loadScores,
                    {"LOAD_SCORES_FAILED simulated load failure"},
                    {}},
        // The service reports no failed achievement load: nothing arrives.
        FailureCase{"AndroidLoadAchievements", SimulatedServices::Android, LOAD, loadAchievements, {}, {}},
        FailureCase{"IosSubmit", SimulatedServices::Ios, SUBMIT, submit, {}, {"submit score fail"}},
        FailureCase{
            "IosLoadScores", SimulatedServices::Ios, LOAD, loadScores, {}, {"requesting scores board_ios"}}),
    [](const testing::TestParamInfo<FailureCase>& entry) { return entry.param.name; });

TEST(Failures, ATestCanChangeThemBetweenRequests) {
    ServiceRig rig(SimulatedServices::Android);
    rig.ready();
    rig.service().setFailures(LOAD);
    GamingAPILayer::loadScores("board", "board_ios");
    // Lets the first answer arrive before the failures change, so the result does not depend on
    // whether they are read at the request or at the answer.
    rig.frames(ServiceRig::ANSWERED);
    rig.service().setFailures({});
    GamingAPILayer::loadScores("board", "board_ios");
    rig.frames(ServiceRig::ANSWERED);
    ASSERT_EQ(rig.events.size(), 2u);
    EXPECT_EQ(rig.events[0], "LOAD_SCORES_FAILED simulated load failure");
    // The text goes on with the name and score of the best entry, which this test does not fix, so
    // the comparison stops after its rank.
    EXPECT_THAT(rig.events[1], testing::StartsWith("LOAD_SCORES_SUCCEEDED 1 "));
}

// A request that reaches the simulated service while nobody is signed in fails as it would.
TEST(Failures, AndroidRequestsWhileSignedOutFail) {
    ServiceRig rig(SimulatedServices::Android);
    // Calls the extension directly, because the facade refuses these requests while nobody is
    // signed in and they would not reach the service.
    platform::PlayGamesExtension& playGames = rig.host->platform().playGames;
    playGames.submitScore("board", 5);
    playGames.loadScores("board", platform::PlayGamesExtension::SPAN_DAILY);
    rig.frames(ServiceRig::ANSWERED);
    EXPECT_THAT(rig.events,
                ElementsAre("SUBMIT_SCORE_FAILED not signed in", "LOAD_SCORES_FAILED not signed in"));
}
