/*
 * Plays whole games by touch on the headless application and checks what is kept between runs: the
 * score records and the unlocked mode. Both tests give the same data folder to two harnesses, one
 * after the other, so what the second one finds came through the stored file. A shared helper
 * plays a game to its end and touches to start the next, so calls to it can follow each other
 * directly.
 */
#include "GameHarness.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

namespace {

using platform::StoreValue;

// A record's score is the length of its remainingTimeList, so a 30-point game yields 30; the
// table's order is kept.
std::vector<int32_t> storedScores(const StoreValue& table) {
    std::vector<int32_t> scores;
    for (const StoreValue& record : table) scores.push_back(int32_t(record["remainingTimeList"].size()));
    return scores;
}

// The bot plays a game from its first touch: `points` points, a slow one now and then, and then
// waits for the end; afterwards it lifts, waits out the restart and touches to start the next.
void playWholeGame(GameHarness& harness, int32_t points) {
    // A failed ASSERT leaves just this helper; the calling test goes on with its next line.
    Game& game = harness.game();
    ASSERT_EQ(game.score(), 0);
    ASSERT_EQ(game.time(), 20000);
    for (int32_t i = 0; i < points; ++i) {
        ASSERT_TRUE(harness.scorePoint()) << "point " << i + 1;
        // With 30 points, the pauses of 20 frames follow points 1, 8, 15, 22 and 29.
        harness.runFrames(i % 7 == 0 ? 20 : 0);
    }
    ASSERT_TRUE(harness.runUntilGameOver());
    ASSERT_EQ(game.score(), points);
    harness.runFrames(160); // the restart wait, about 5.3 s
    ASSERT_EQ(game.restartTimeout(), 0);
    // Starts the next game, with the score of 0 and time of 20000 that the next call asserts
    // first.
    harness.tap({270, 900});
}

TEST(GameBot, PlaysWholeGamesAndTheNextRunFindsTheirRecords) {
    TempFolder folder;
    {
        GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
        harness.runFrames(1);
        playWholeGame(harness, 30);
        EXPECT_EQ(harness.game().lastHighScorePlace(), 0);
        playWholeGame(harness, 12);
        EXPECT_EQ(harness.game().lastHighScorePlace(), 1);
        const StoreValue stored = GameHarness::storedData(folder.path());
        EXPECT_EQ(storedScores(stored["highScores"]["scoretables"][0]), (std::vector<int32_t>{30, 12}));
        EXPECT_EQ(stored["settings"]["maxDifficultyMode"], 0);
    }
    // Read between the two runs, before the new harness can write to the folder.
    const StoreValue firstRun = GameHarness::storedData(folder.path());
    GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
    harness.runFrames(1);
    const HighScores::Table& easy = harness.game().highScores().scoresEasy;
    ASSERT_EQ(easy.size(), 2u);
    EXPECT_EQ(easy[0]->toJSON(), firstRun["highScores"]["scoretables"][0][0]);
    EXPECT_EQ(easy[1]->toJSON(), firstRun["highScores"]["scoretables"][0][1]);
    EXPECT_TRUE(harness.game().isSoundOn());
    playWholeGame(harness, 20);
    // Places count from 0: 20 lands between the stored 30 and 12.
    EXPECT_EQ(harness.game().lastHighScorePlace(), 1);
    const StoreValue stored = GameHarness::storedData(folder.path());
    EXPECT_EQ(storedScores(stored["highScores"]["scoretables"][0]), (std::vector<int32_t>{30, 20, 12}));
    EXPECT_EQ(stored["highScores"]["scoretables"][0][0], firstRun["highScores"]["scoretables"][0][0]);
}

TEST(GameBot, TwoHundredFiftyPointsInEasyOpenNormalForGood) {
    TempFolder folder;
    {
        GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
        harness.runFrames(1);
        harness.press(GameHarness::Button::NextMode);
        EXPECT_TRUE(harness.game().difficultyLevelIsLocked());
        // Back from the locked mode to Easy, where the 250 points have to be scored to open
        // Normal.
        harness.press(GameHarness::Button::PrevMode);
        playWholeGame(harness, 250);
        EXPECT_EQ(harness.game().maxDifficultyMode(), 1);
        EXPECT_EQ(GameHarness::storedData(folder.path())["settings"]["maxDifficultyMode"], 1);
    }
    GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
    harness.runFrames(1);
    Game& game = harness.game();
    harness.press(GameHarness::Button::NextMode);
    EXPECT_FALSE(game.difficultyLevelIsLocked());
    harness.press(GameHarness::Button::NextMode);
    EXPECT_TRUE(game.difficultyLevelIsLocked()); // Hard stays closed
    harness.press(GameHarness::Button::PrevMode);
    ASSERT_TRUE(harness.scorePoint()); // Normal scores now
}

} // namespace
