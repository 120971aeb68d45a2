/*
 * Checks how the game loads, repairs and saves its JSON store by running games against a data.json
 * in a temporary folder. A test writes the store first if it needs one, then builds a GameHarness
 * on that folder and steps frames, points and button presses. What the game made of the data is
 * read from the Game object, and what it saved from the stored JSON.
 */
#include "GameHarness.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using platform::StoreValue;

constexpr double WALL_CLOCK_START = platform::ManualClock::DEFAULT_WALL_CLOCK_START;

// The stream is a temporary, flushed and closed at the end of the statement, so a harness built
// afterwards finds the whole text.
void writeStore(const TempFolder& folder, const std::string& text) {
    std::ofstream(folder.path() / "data.json") << text;
}

// A game of `points` quick points on a fresh harness, played until it is over.
void playGame(GameHarness& harness, int32_t points) {
    harness.runFrames(1);
    // A failing ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_EQ(harness.scorePoints(points), points);
    ASSERT_TRUE(harness.runUntilGameOver());
}

TEST(Settings, GameOverWritesExactlyTheStoredLayout) {
    TempFolder folder;
    {
        // The inner block ends the harness before the file is read, so the comparison sees what
        // remains after the game has gone.
        GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
        playGame(harness, 3);
    }
    // Points come two frames (66 ms) apart; the game began in the first frame, 33 ms in.
    const StoreValue expected = StoreValue::parse(R"({
        "settings": {"isSoundOn": true, "showRating": true, "maxDifficultyMode": 0},
        "highScores": {"scoretables": [
            [{"prevDeltaTime": 66.0, "remainingTimeList": [20000.0, 19934.0, 19868.0],
              "totalTimeList": [0.0, 66.0, 132.0], "creationTimeStamp": 1700000000033.0, "level": 0}],
            [], []]}})");
    const StoreValue stored = GameHarness::storedData(folder.path());
    // Comparing dumped text is stricter than comparing values: as JSON numbers 66 and 66.0 are
    // equal, but they print differently.
    EXPECT_EQ(stored.dump(), expected.dump());
}

TEST(Settings, OtherRootKeysStayAndTheOlderTableFormIsReadButNotWritten) {
    TempFolder folder;
    // Ten points sit in a single list under "scores", where the current form keeps several lists
    // under "scoretables". The game has to rank its own four points behind them.
    writeStore(folder,
               R"({"player": {"name": "Ada"}, "highScores": {"scores": [)"
               R"({"prevDeltaTime": 5, "remainingTimeList": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],)"
               R"( "totalTimeList": [], "creationTimeStamp": 1600000000000, "level": 0}]}, "volume": 3})");
    GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
    playGame(harness, 4);
    EXPECT_EQ(harness.game().lastHighScorePlace(), 1); // behind the stored ten points
    const StoreValue stored = GameHarness::storedData(folder.path());
    EXPECT_EQ(stored["player"], StoreValue::parse(R"({"name": "Ada"})"));
    EXPECT_EQ(stored["volume"], 3);
    // A single key is left, so the save has dropped "scores" and kept only the table form read
    // below.
    ASSERT_EQ(stored["highScores"].size(), 1u);
    const StoreValue& easy = stored["highScores"]["scoretables"][0];
    ASSERT_EQ(easy.size(), 2u);
    EXPECT_EQ(easy[0]["remainingTimeList"].size(), 10u);
    EXPECT_EQ(easy[0]["creationTimeStamp"], 1600000000000.0);
    EXPECT_EQ(easy[1]["remainingTimeList"].size(), 4u);
}

struct MalformedStore {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::string text;
    bool isSoundOn;
    bool isRatingShown;
    int32_t maxDifficultyMode;
    std::size_t easyEntries;
};

class SettingsFallback : public testing::TestWithParam<MalformedStore> {};

// Whatever the file holds, the game starts, reads what is valid, and plays; its next save leaves a
// well-formed store.
TEST_P(SettingsFallback, StartsWithTheDocumentedValues) {
    const MalformedStore& store = GetParam();
    TempFolder folder;
    writeStore(folder, store.text);
    GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
    harness.runFrames(1);
    Game& game = harness.game();
    EXPECT_EQ(game.isSoundOn(), store.isSoundOn);
    EXPECT_EQ(game.isRatingShown(), store.isRatingShown);
    EXPECT_EQ(game.maxDifficultyMode(), store.maxDifficultyMode);
    EXPECT_FALSE(game.difficultyLevelIsLocked()); // Easy is always open
    EXPECT_EQ(game.highScores().scoresEasy.size(), store.easyEntries);
    // Pressing Sound flips the setting and makes the game save, which gives the test a written
    // store to inspect.
    harness.press(GameHarness::Button::Sound);
    const StoreValue stored = GameHarness::storedData(folder.path());
    EXPECT_EQ(stored["settings"]["isSoundOn"], !store.isSoundOn);
    EXPECT_EQ(stored["settings"]["maxDifficultyMode"], store.maxDifficultyMode);
    EXPECT_EQ(stored["highScores"]["scoretables"].size(), 3u);
    EXPECT_EQ(stored["highScores"]["scoretables"][0].size(), store.easyEntries);
    ASSERT_TRUE(harness.scorePoint());
}

// A valid record; TableOfFive repeats it five times and expects three to be kept.
constexpr const char* ONE_RECORD = R"({"remainingTimeList": [1, 2], "totalTimeList": [0, 5], "level": 0,)"
                                   R"( "prevDeltaTime": 5, "creationTimeStamp": 1600000000000})";

// The expected values follow two rules. Without a settings object both switches are on and the
// mode is 0; with one, a member that is missing or of the wrong type counts as false or 0, so {}
// turns both off. Modes end up in 0 to 3: -1 gives 0, 7 and 1e300 give 3, and 1.5 loses its
// fraction and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFallback,
    testing::Values(
        MalformedStore{"FirstStart", "{}", true, true, 0, 0},
        MalformedStore{"NotJson", "{ this is not", true, true, 0, 0},
        MalformedStore{"NotARecord", "[1, 2, 3]", true, true, 0, 0},
        MalformedStore{"SettingsAsList", R"({"settings": [true, true, 2]})", true, true, 0, 0},
        MalformedStore{"EmptySettings", R"({"settings": {}})", false, false, 0, 0},
        MalformedStore{"TextsWhereValuesBelong",
                       R"({"settings": {"isSoundOn": "yes", "showRating": 1, "maxDifficultyMode": "2"}})",
                       false, false, 0, 0},
        MalformedStore{"ModeMinusOne",
                       R"({"settings": {"isSoundOn": true, "showRating": false, "maxDifficultyMode": -1}})",
                       true, false, 0, 0},
        MalformedStore{"ModeSeven",
                       R"({"settings": {"isSoundOn": false, "showRating": true, "maxDifficultyMode": 7}})",
                       false, true, 3, 0},
        MalformedStore{"ModeHuge", R"({"settings": {"maxDifficultyMode": 1e300}})", false, false, 3, 0},
        MalformedStore{"ModeWithFraction", R"({"settings": {"maxDifficultyMode": 1.5}})", false, false, 1, 0},
        MalformedStore{"ModeNotANumber", R"({"settings": {"maxDifficultyMode": {"$real": "NaN"}}})", false,
                       false, 0, 0},
        MalformedStore{"HighScoresAsList", R"({"highScores": [1, 2]})", true, true, 0, 0},
        MalformedStore{"TablesAsText", R"({"highScores": {"scoretables": "none"}})", true, true, 0, 0},
        MalformedStore{"TableOfFive",
                       (std::string(R"({"highScores": {"scoretables": [[)") + ONE_RECORD + "," + ONE_RECORD +
                        "," + ONE_RECORD + "," + ONE_RECORD + "," + ONE_RECORD + "]]}}")
                           .c_str(),
                       true, true, 0, 3},
        MalformedStore{"RecordsOfTheWrongKind", R"({"highScores": {"scoretables": [[1, "two", null]]}})",
                       true, true, 0, 0}),
    [](const testing::TestParamInfo<MalformedStore>& entry) { return entry.param.name; });

TEST(Settings, ARecordWithMissingNumbersShowsNoNotANumber) {
    TempFolder folder;
    writeStore(folder, R"({"highScores": {"scoretables": [[{"remainingTimeList": [1, 2, 3]},)"
                       R"( {"prevDeltaTime": "x", "remainingTimeList": [1], "creationTimeStamp": null}]]}})");
    GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
    harness.runFrames(1);
    const HighScores::Table& easy = harness.game().highScores().scoresEasy;
    ASSERT_EQ(easy.size(), 2u);
    // The score is the length of remainingTimeList, three here and one below, so records without
    // their other numbers still count.
    EXPECT_EQ(easy[0]->currentScore(), 3);
    EXPECT_EQ(easy[0]->prevDeltaTime, 0);
    EXPECT_EQ(easy[0]->creationTimeStamp(), WALL_CLOCK_START + 33); // read at the first frame
    EXPECT_EQ(easy[1]->currentScore(), 1);
    harness.press(GameHarness::Button::Sound);
    const std::string written = GameHarness::storedData(folder.path()).dump();
    // JSON has no NaN and the library prints one as null, so both spellings are searched for.
    EXPECT_EQ(written.find("NaN"), std::string::npos);
    EXPECT_EQ(written.find("null"), std::string::npos);
}

TEST(Settings, TheStoreIsReadAgainAtTheStartOfEveryGame) {
    TempFolder folder;
    GameHarness harness(GameHarness::Options().withDataFolder(folder.path()));
    playGame(harness, 2);
    harness.press(GameHarness::Button::Sound);
    EXPECT_FALSE(harness.game().isSoundOn());
    // Set directly in the open store and not through the button, so only a fresh read can bring
    // the value into the game.
    harness.host().platform().store.open("data")["settings"]["isSoundOn"] = true; // changed meanwhile
    harness.runFrames(200);
    harness.touchBegin(1, {10, 10});
    harness.runFrames(1);
    // The finished game had two points, so a score of 0 shows that the touch started a new one;
    // without that the sound check would say nothing about reading again.
    ASSERT_EQ(harness.game().score(), 0); // a new game
    EXPECT_TRUE(harness.game().isSoundOn());
}

} // namespace
