/*
 * Plays games against the simulated Android and iOS services and checks what passes between game
 * and service: sign-in, the day's scores, achievements that open modes, and the score sent at game
 * over. Tests that need an earlier state write the store files into a temporary folder before the
 * harness starts. They then run enough frames for the answers to arrive and read the outcome from
 * the game, the service, the saved data and the debug lines. The folder is declared before the
 * harness, so it outlives it.
 */
#include "GameHarness.h"
#include "game/BuildSettings.h"
#include "platform/TempFolder.h"
#include "platform/sim/SimulatedPlayGames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace bs = BuildSettings;
using platform::SimulatedServices;
using testing::ElementsAre;

// Five leaves a margin of two frames. Where the answer to a sign-in brings further requests, the
// tests run a multiple of this.
constexpr int32_t ANSWER_FRAMES = 5; // the simulated services answer three frames after a request

// Takes views and makes an owned string of each, in the order given, since the expected lists are
// compared with vectors of strings, order included.
std::vector<std::string> ids(std::initializer_list<std::string_view> list) {
    return {list.begin(), list.end()};
}

// Gives a count and not just a yes or no, so that a test can tell one message from a repeated one.
int64_t linesStartingWith(const GameHarness& harness, std::string_view start) {
    const auto& lines = harness.debugOutput().lines();
    return std::count_if(lines.begin(), lines.end(),
                         [start](const std::string& line) { return line.starts_with(start); });
}

// The T key leaves five seconds; then the game runs out.
void endGame(GameHarness& harness) {
    // A point must have been scored before, as the countdown stands still until then and the game
    // would not run out.
    harness.stage().deliverKeyDown({84, 't'});
    harness.stage().deliverKeyUp({84, 't'});
    ASSERT_TRUE(harness.runUntilGameOver());
}

GameHarness::Options android(const TempFolder& folder, platform::SimulatedServiceFailures failures = {}) {
    return GameHarness::Options()
        .withDataFolder(folder.path())
        .withServices(SimulatedServices::Android, failures);
}

TEST(GameServices, AndroidSignsInOnceOnTheFirstFrame) {
    TempFolder folder;
    GameHarness harness(android(folder, {.signIn = true}));
    // 6.6 s of frames, far more than one answer needs, so that a second attempt would show up in
    // the count.
    harness.runFrames(200);
    // Counts failed sign-ins with whatever reason; the next line counts those with the simulated
    // reason. Both being 1 means there was a single failure, and it was that one.
    EXPECT_EQ(linesStartingWith(harness, "signin failed "), 1);
    EXPECT_EQ(linesStartingWith(harness, "signin failed simulated sign-in failure"), 1);
    EXPECT_FALSE(harness.host().platform().sound.mixWithOtherAudio());
}

TEST(GameServices, WithoutAServiceNothingIsAskedAndNoGlobalScoresShow) {
    GameHarness harness;
    harness.runFrames(1);
    // Enough to pass the 20 points of the first achievement, so there would be something to report
    // if a service were there.
    ASSERT_EQ(harness.scorePoints(25), 25);
    endGame(harness);
    harness.runFrames(ANSWER_FRAMES);
    EXPECT_EQ(harness.game().getGlobalScores(), "");
    EXPECT_EQ(harness.gameService(), nullptr);
    EXPECT_EQ(linesStartingWith(harness, "signin"), 0);
}

TEST(GameServices, SignInAsksForTodaysScoresAndThenTheAchievementsWhichOpenModes) {
    TempFolder folder;
    // The stream is a temporary that closes the file at the end of the statement, so the whole
    // text is on disk before the harness starts.
    std::ofstream(folder.path() / "simulated-play-games.json")
        << R"({"achievements": [")" << bs::ACH_HARD_MODE_UNLOCKED << R"(", ")" << bs::ACH_YOU_WON << R"("]})";
    GameHarness harness(android(folder));
    Game* game = nullptr;
    // Runs frame by frame to catch the moment the request is made, before its answer replaces the
    // text. The game is fetched after a frame has run, which is why the pointer starts as null;
    // twenty frames bound the search.
    for (int32_t frame = 0; frame < 20 && (!game || game->getGlobalScores().empty()); ++frame) {
        harness.runFrames(1);
        game = &harness.game();
    }
    EXPECT_EQ(game->getGlobalScores(), "Requesting global highscores");
    EXPECT_EQ(game->maxDifficultyMode(), 0); // the achievements come after the scores
    harness.runFrames(ANSWER_FRAMES);
    EXPECT_EQ(game->maxDifficultyMode(), 2); // Hard's opener opens Normal too
    // The opened modes are saved when the achievements arrive, without waiting for a game over.
    EXPECT_EQ(GameHarness::storedData(folder.path())["settings"]["maxDifficultyMode"], 2);
    EXPECT_FALSE(game->difficultyLevelIsLocked()); // Easy stays selected
    const std::string scores = game->getGlobalScores();
    ASSERT_TRUE(scores.starts_with("Today's Global\nHighscores\n1 ")) << scores;
    EXPECT_EQ(std::count(scores.begin(), scores.end(), '\n'),
              2 + 4); // the heading's two lines and five entries
}

// A FIFO has no end to wait for: the service's store is set aside and it starts as on a first run.
TEST(GameServices, AServiceFileThatIsAFifoIsSetAsideWithoutHoldingUpTheStart) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "simulated-play-games.json";
    // Opening a FIFO for reading normally blocks until a writer appears, so a start that simply
    // read the file would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    GameHarness harness(android(folder));
    harness.runFrames(ANSWER_FRAMES + 1);
    EXPECT_EQ(linesStartingWith(harness,
                                "store \"simulated-play-games\": unreadable file (it is not a regular file)"
                                " moved aside to "),
              1);
    // The entry was renamed and not read or copied: under its new name it is still a FIFO.
    EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "simulated-play-games.json.corrupt-1"));
    EXPECT_EQ(harness.game().maxDifficultyMode(), 0);
}

// One row of the table below: the highest mode saved before the start, the achievements the
// service already holds, and the highest mode expected once they are loaded.
struct LoadedAchievements {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    int32_t storedMaxMode;
    std::vector<std::string> unlocked;
    int32_t maxModeAfter;
};

// Adds nothing to its base but a suite name of its own: GameServices is taken by plain TEST cases,
// and gtest does not let them share a suite with TEST_P.
class GameServicesLoaded : public testing::TestWithParam<LoadedAchievements> {};

TEST_P(GameServicesLoaded, AchievementsOnlyEverOpenModes) {
    const LoadedAchievements& loaded = GetParam();
    TempFolder folder;
    std::ofstream(folder.path() / "data.json")
        << R"({"settings": {"maxDifficultyMode": )" << loaded.storedMaxMode << "}}";
    platform::StoreValue service = {{"achievements", loaded.unlocked}};
    std::ofstream(folder.path() / "simulated-play-games.json") << service.dump();
    GameHarness harness(android(folder));
    harness.runFrames(ANSWER_FRAMES * 3);
    EXPECT_EQ(harness.game().maxDifficultyMode(), loaded.maxModeAfter);
    EXPECT_EQ(GameHarness::storedData(folder.path())["settings"]["maxDifficultyMode"], loaded.maxModeAfter);
}

// Modes count from 0 for Easy to 2 for Hard. Hard's opener goes from 0 straight to 2, point
// achievements open nothing, and the last row keeps a saved 2 although its achievement stands for
// 1: the higher value wins.
INSTANTIATE_TEST_SUITE_P(
    Table, GameServicesLoaded,
    testing::Values(LoadedAchievements{"None", 0, {}, 0},
                    LoadedAchievements{"UnmappedYouWon", 0, ids({bs::ACH_YOU_WON}), 0},
                    LoadedAchievements{"PointsOnly", 0, ids({bs::ACH_200_POINTS, bs::ACH_200_POINTS_NORMAL}),
                                       0},
                    LoadedAchievements{"NormalOpener", 0, ids({bs::ACH_NORMAL_MODE_UNLOCKED}), 1},
                    LoadedAchievements{"HardOpener", 0, ids({bs::ACH_HARD_MODE_UNLOCKED}), 2},
                    LoadedAchievements{"NeverCloses", 2, ids({bs::ACH_NORMAL_MODE_UNLOCKED}), 2}),
    [](const testing::TestParamInfo<LoadedAchievements>& entry) { return entry.param.name; });

TEST(GameServices, GameOverSubmitsAsksForTheDayAndSendsTheReachedAchievementsInOrder) {
    TempFolder folder;
    GameHarness harness(android(folder));
    harness.runFrames(ANSWER_FRAMES * 2); // signed in, scores and achievements loaded
    // 55 points pass the thresholds of 20 and 50 and stay below 100, so exactly two achievements
    // are expected.
    ASSERT_EQ(harness.scorePoints(55), 55);
    endGame(harness);
    Game& game = harness.game();
    // The game over puts the request text back in place of the scores loaded at sign-in, until the
    // new answer arrives.
    EXPECT_EQ(game.getGlobalScores(), "Requesting global highscores");
    EXPECT_EQ(harness.playedSounds().back(), GameHarness::GAME_OVER);
    EXPECT_EQ(GameHarness::storedData(folder.path())["highScores"]["scoretables"][0].size(), 1u);
    harness.runFrames(ANSWER_FRAMES);
    platform::SimulatedGameService& service = *harness.gameService();
    EXPECT_EQ(service.unlockedAchievements(), ids({bs::ACH_20_POINTS, bs::ACH_50_POINTS}));
    const auto board = service.board(std::string(bs::LEAD_HIGHSCORES_EASY));
    // Looks for one entry with both the player's id and the score, wherever it stands on the
    // board.
    EXPECT_TRUE(std::any_of(board.begin(), board.end(), [&](const auto& entry) {
        return entry.playerId == service.player().id && entry.score == 55;
    }));
    EXPECT_TRUE(game.getGlobalScores().starts_with("Today's Global\nHighscores\n"));
}

TEST(GameServices, FailuresLeaveDebugLinesAndTheGamePlaysOn) {
    TempFolder folder;
    // The sign-in itself succeeds here; only sending the score and loading the lists fail.
    GameHarness harness(android(folder, {.submit = true, .load = true}));
    harness.runFrames(ANSWER_FRAMES * 2);
    EXPECT_EQ(harness.game().getGlobalScores(), "No global highscores available");
    ASSERT_EQ(harness.scorePoints(3), 3);
    endGame(harness);
    harness.runFrames(ANSWER_FRAMES);
    EXPECT_EQ(linesStartingWith(harness, "submit failed? simulated submit failure"), 1);
    EXPECT_EQ(harness.game().getGlobalScores(), "No global highscores available");
    // Lets the restart wait of five seconds pass, so that the touch starts a new game in spite of
    // the failures.
    harness.runFrames(200);
    harness.touchBegin(1, {10, 10});
    harness.runFrames(1);
    EXPECT_EQ(harness.game().time(), 20000);
}

TEST(GameServices, IosMixesSoundAndReportsTheSameAchievementsToGameCenter) {
    TempFolder folder;
    GameHarness harness(
        GameHarness::Options().withDataFolder(folder.path()).withServices(SimulatedServices::Ios));
    // Holds before the first frame: the sound setting is made at the start and does not wait for a
    // sign-in.
    EXPECT_TRUE(harness.host().platform().sound.mixWithOtherAudio());
    harness.runFrames(ANSWER_FRAMES * 2);
    ASSERT_EQ(harness.scorePoints(20), 20);
    endGame(harness);
    harness.runFrames(ANSWER_FRAMES);
    platform::SimulatedGameService& service = *harness.gameService();
    EXPECT_EQ(service.unlockedAchievements(), ids({bs::ACH_20_POINTS}));
    // On iOS the Easy scores go to a board with this id, not to the one the Android test reads.
    EXPECT_FALSE(service.board("easymode").empty());
    EXPECT_EQ(linesStartingWith(harness, "signin"), 0);
}

// One row of the table below: the mode to play, the highest mode saved before, the points to
// score, the achievements expected in the order they are unlocked, and the highest mode
// afterwards.
struct ModeGame {
    const char* name;
    int32_t mode;
    int32_t storedMaxMode;
    int32_t points;
    std::vector<std::string> achievements;
    int32_t maxModeAfter;
};

class GameOverAchievements : public testing::TestWithParam<ModeGame> {};

TEST_P(GameOverAchievements, FollowTheModesThresholds) {
    const ModeGame& played = GetParam();
    TempFolder folder;
    // The saved highest mode has to cover the mode to be played, since a locked mode gives no
    // points.
    std::ofstream(folder.path() / "data.json") << R"({"settings": {"isSoundOn": true, "showRating": true, )"
                                               << R"("maxDifficultyMode": )" << played.storedMaxMode << "}}";
    GameHarness harness(android(folder));
    harness.runFrames(ANSWER_FRAMES * 2);
    Game& game = harness.game();
    // The selector starts at Easy, so as many presses as the mode's number lead to it.
    for (int32_t i = 0; i < played.mode; ++i) harness.press(GameHarness::Button::NextMode);
    // Even 250 points fit in one game: ten points at two frames each cost 660 ms, and the tenth
    // adds 5000.
    ASSERT_EQ(harness.scorePoints(played.points), played.points);
    endGame(harness);
    harness.runFrames(ANSWER_FRAMES);
    EXPECT_EQ(harness.gameService()->unlockedAchievements(), played.achievements);
    EXPECT_EQ(game.maxDifficultyMode(), played.maxModeAfter);
    EXPECT_EQ(GameHarness::storedData(folder.path())["settings"]["maxDifficultyMode"], played.maxModeAfter);
}

// Easy249 and Easy250 lie on both sides of the threshold that opens Normal. Normal100 shows that a
// threshold counts when it is met exactly. Hard250 raises the highest mode to 3, one above the
// last mode's number, and the last row keeps that 3 although Easy's own opener stands for 1.
INSTANTIATE_TEST_SUITE_P(
    Table, GameOverAchievements,
    testing::Values(ModeGame{"Easy249", 0, 0, 249,
                             ids({bs::ACH_20_POINTS, bs::ACH_50_POINTS, bs::ACH_100_POINTS,
                                  bs::ACH_150_POINTS, bs::ACH_200_POINTS}),
                             0},
                    ModeGame{"Easy250", 0, 0, 250,
                             ids({bs::ACH_20_POINTS, bs::ACH_50_POINTS, bs::ACH_100_POINTS,
                                  bs::ACH_150_POINTS, bs::ACH_200_POINTS, bs::ACH_NORMAL_MODE_UNLOCKED}),
                             1},
                    ModeGame{"Normal100", 1, 1, 100,
                             ids({bs::ACH_50_POINTS_NORMAL, bs::ACH_100_POINTS_NORMAL}), 1},
                    ModeGame{"Hard40", 2, 2, 40, {}, 2},
                    ModeGame{"Hard250", 2, 2, 250,
                             ids({bs::ACH_50_POINTS_HARD, bs::ACH_100_POINTS_HARD, bs::ACH_150_POINTS_HARD,
                                  bs::ACH_200_POINTS_HARD, bs::ACH_YOU_WON}),
                             3},
                    ModeGame{"EasyAfterAllOpen", 0, 3, 250,
                             ids({bs::ACH_20_POINTS, bs::ACH_50_POINTS, bs::ACH_100_POINTS,
                                  bs::ACH_150_POINTS, bs::ACH_200_POINTS, bs::ACH_NORMAL_MODE_UNLOCKED}),
                             3}),
    [](const testing::TestParamInfo<ModeGame>& entry) { return entry.param.name; });

} // namespace
