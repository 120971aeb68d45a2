/*
 * Checks how finished games are ranked and how the tables survive being stored and read. Each game
 * is built point by point through ScoreTrack, so a test chooses its level, score and creation
 * value, and the tables are then compared as plain lists of scores. The reading cases are data:
 * JSON text with a shorthand for records, expanded just before parsing, next to the three lists
 * expected afterwards.
 */
#include "game/HighScores.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

namespace {

using platform::StoreValue;

// Reaches the score by calling onScored once per point, the second argument growing by 100 each
// time. Equal arguments therefore give games with equal stored forms, which the comparisons with
// toJSON() rely on.
std::shared_ptr<ScoreTrack> game(int32_t level, int32_t points, double created = 0) {
    auto track = std::make_shared<ScoreTrack>(created);
    track->init(level);
    for (int32_t i = 0; i < points; ++i) track->onScored(1000, i * 100.0);
    return track;
}

std::vector<int32_t> scoresOf(const HighScores::Table& table) {
    std::vector<int32_t> scores;
    for (const auto& entry : table) scores.push_back(entry->currentScore());
    return scores;
}

TEST(HighScores, TheNewerGameWinsATie) {
    HighScores scores;
    // The two games are alike in content, so only the pointers tell them apart below.
    const auto earlier = game(0, 5);
    const auto later = game(0, 5);
    EXPECT_EQ(scores.add(earlier), 0);
    // add() returns the place taken in the mode's table: a second 0 means that the equal game went
    // in ahead of the first.
    EXPECT_EQ(scores.add(later), 0);
    ASSERT_EQ(scores.scoresEasy.size(), 2u);
    EXPECT_EQ(scores.scoresEasy[0], later); // the record itself, not a copy
    EXPECT_EQ(scores.scoresEasy[1], earlier);
}

TEST(HighScores, KeepsTheBestThreeOfEachModeBestFirst) {
    HighScores scores;
    EXPECT_EQ(scores.add(game(1, 10)), 0);
    EXPECT_EQ(scores.add(game(1, 30)), 0);
    EXPECT_EQ(scores.add(game(1, 20)), 1);
    EXPECT_EQ(scores.add(game(1, 5)), -1); // lower than all three
    EXPECT_EQ(scoresOf(scores.scoresNormal), (std::vector<int32_t>{30, 20, 10}));
    EXPECT_EQ(scores.add(game(1, 11)), 2); // beats the third, which drops out
    EXPECT_EQ(scoresOf(scores.scoresNormal), (std::vector<int32_t>{30, 20, 11}));
    // Levels 0, 1 and 2 lead to the easy, normal and hard tables. The full normal table does not
    // hold back a score of 1 in another mode, and an empty table takes even 0 points.
    EXPECT_EQ(scores.add(game(2, 1)), 0);
    EXPECT_EQ(scores.add(game(0, 0)), 0);
    EXPECT_EQ(scoresOf(scores.scoresHard), (std::vector<int32_t>{1}));
    EXPECT_EQ(scoresOf(scores.scoresEasy), (std::vector<int32_t>{0}));
}

TEST(HighScores, StoredFormHoldsTheThreeTablesAndReadsBack) {
    HighScores scores;
    scores.add(game(0, 3, 11));
    scores.add(game(2, 4, 12));
    const StoreValue stored = scores.toJSON();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored["scoretables"].size(), 3u);
    EXPECT_EQ(stored["scoretables"][0], StoreValue::array({game(0, 3, 11)->toJSON()}));
    // A mode without games is still written, since a table's position is what says which mode it
    // belongs to.
    EXPECT_EQ(stored["scoretables"][1], StoreValue::array());
    EXPECT_EQ(stored["scoretables"][2], StoreValue::array({game(2, 4, 12)->toJSON()}));
    HighScores read;
    read.fromJSON(stored, 0);
    EXPECT_EQ(read.toJSON(), stored);
}

struct StoredTables {
    const char* name;
    const char* stored;
    std::vector<int32_t> easy, normal, hard;
};

class HighScoresStored : public testing::TestWithParam<StoredTables> {};

// Records as stored: r(n) is a game of n points.
std::string withRecords(std::string text) {
    // Each pass replaces one shorthand and searches again from the start, so the loop ends only
    // because a record's JSON does not itself contain "r(". For "r(12)" at 0 the bracket closes at
    // 4, the number is the 2 characters from 2, and 5 characters are replaced.
    for (std::size_t at; (at = text.find("r(")) != std::string::npos;) {
        const std::size_t close = text.find(')', at);
        const int points = std::stoi(text.substr(at + 2, close - at - 2));
        text.replace(at, close - at + 1, game(0, points)->toJSON().dump());
    }
    return text;
}

TEST_P(HighScoresStored, ReadsWhatIsValid) {
    HighScores scores;
    scores.add(game(0, 99)); // reading replaces what was there
    scores.fromJSON(StoreValue::parse(withRecords(GetParam().stored)), 0);
    EXPECT_EQ(scoresOf(scores.scoresEasy), GetParam().easy);
    EXPECT_EQ(scoresOf(scores.scoresNormal), GetParam().normal);
    EXPECT_EQ(scoresOf(scores.scoresHard), GetParam().hard);
}

// In the dropped-entries case the 7 is not expected back: it stands fourth in a table of three.
// With neither key present, the 99 added beforehand stays.
INSTANTIATE_TEST_SUITE_P(
    Table, HighScoresStored,
    testing::Values(StoredTables{"OlderFormFillsEasy", R"({"scores":[r(4),r(2)]})", {4, 2}, {}, {}},
                    StoredTables{"TablesDecideOverTheOlderForm",
                                 R"({"scores":[r(4)],"scoretables":[[r(7)],[r(6)],[]]})",
                                 {7},
                                 {6},
                                 {}},
                    StoredTables{"MissingTablesReadEmpty", R"({"scoretables":[[r(7)]]})", {7}, {}, {}},
                    StoredTables{"TableOfFiveKeepsThree",
                                 R"({"scoretables":[[],[],[r(9),r(8),r(7),r(6),r(5)]]})",
                                 {},
                                 {},
                                 {9, 8, 7}},
                    StoredTables{"EntriesThatAreNoRecordAreDropped",
                                 R"({"scoretables":[[r(9),"x",[1],r(7)],{"a":1},7]})",
                                 {9},
                                 {},
                                 {}},
                    StoredTables{"TablesThatAreNoListKeepTheOlderForm",
                                 R"({"scores":[r(3)],"scoretables":{"0":[]}})",
                                 {3},
                                 {},
                                 {}},
                    StoredTables{"NothingKnown", R"({"other":1})", {99}, {}, {}}),
    [](const testing::TestParamInfo<StoredTables>& entry) { return entry.param.name; });

} // namespace
