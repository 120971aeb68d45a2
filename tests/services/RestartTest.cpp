/*
 * Checks that a simulated game service keeps its state between runs in a file of its own. Two rigs
 * share one temporary folder in turn: the first stores a score and an achievement, the second must
 * find both. The rigs must not overlap, because each resets the static facade when it is built and
 * when it is destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceRig.h"
#include "platform/TempFolder.h"

using platform::SimulatedServices;

namespace {

struct RestartCase {
    const char* name;
    SimulatedServices services;
    const char* file;
    // The file of the other platform's service, which must not appear.
    const char* otherFile;
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class Restart : public testing::TestWithParam<RestartCase> {};

} // namespace

TEST_P(Restart, TheSimulatedServiceKeepsScoresAndAchievementsInItsOwnFileBetweenRuns) {
    const RestartCase& c = GetParam();
    // Declared before the rigs, so it is destroyed after them.
    TempFolder folder;
    {
        // Ends with the inner block; a later end would reset the facade while second is using it.
        ServiceRig first(c.services, {}, folder.path());
        first.ready();
        GamingAPILayer::submitScore(140, "board", "board");
        GamingAPILayer::unlockAchievement("ach", "ach");
        first.frames(ServiceRig::ANSWERED);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / c.file));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / c.otherFile));
    ServiceRig second(c.services, {}, folder.path());
    second.ready();
    GamingAPILayer::loadScores("board", "board");
    second.frames(ServiceRig::ANSWERED);
    ASSERT_EQ(second.records.size(), 1u);
    const auto& scores = second.records[0].scoreList;
    EXPECT_EQ(
        std::count_if(scores.begin(), scores.end(),
                      [](const GamingScoreData& s) { return s.playerName == "You" && s.boardScore == 140; }),
        1);
    // Nothing is unlocked in the second run, so this can only come from the stored state.
    EXPECT_THAT(second.service().unlockedAchievements(), testing::ElementsAre("ach"));
}

INSTANTIATE_TEST_SUITE_P(
    Services, Restart,
    testing::Values(RestartCase{"Android", SimulatedServices::Android, "simulated-play-games.json",
                                "simulated-game-center.json"},
                    RestartCase{"Ios", SimulatedServices::Ios, "simulated-game-center.json",
                                "simulated-play-games.json"}),
    [](const testing::TestParamInfo<RestartCase>& entry) { return entry.param.name; });
