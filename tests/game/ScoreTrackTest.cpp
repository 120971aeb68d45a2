/*
 * Checks how a score track records points and how it survives being stored and read back. Points
 * go in through onScored, which returns the time since the previous point, and come out as lists,
 * a score and a JSON value. The tests of damaged input feed a broken value to fromJSON and look at
 * what the track then holds, often by writing it out again with toJSON. A track's constructor
 * argument matters there: it is the creation time that stays when the stored one is missing or
 * unusable.
 */
#include "game/ScoreTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

using platform::StoreValue;

// A whole number held as a double, so the stored text shows it as 1700000000000.0, with a decimal
// part.
constexpr double CREATED = 1.7e12;

TEST(ScoreTrack, RecordsEveryPointWithItsTimes) {
    ScoreTrack track(CREATED);
    track.init(1);
    EXPECT_EQ(track.onScored(900, 100), 0); // the first point has no time since the previous
    EXPECT_EQ(track.prevDeltaTime, 0);
    EXPECT_EQ(track.onScored(750, 250), 150);
    EXPECT_EQ(track.prevDeltaTime, 150);
    EXPECT_EQ(track.currentScore(), 2);
    EXPECT_EQ(track.remainingTimeList(), (std::vector<double>{900, 750}));
    EXPECT_EQ(track.totalTimeList(), (std::vector<double>{100, 250}));
    // A new game empties the lists and the last delta but keeps the creation time, which belongs
    // to the track and not to one game.
    track.init(2);
    EXPECT_EQ(track.currentScore(), 0);
    EXPECT_EQ(track.prevDeltaTime, 0);
    EXPECT_EQ(track.level, 2);
    EXPECT_EQ(track.creationTimeStamp(), CREATED);
}

TEST(ScoreTrack, StoredFormHasTheFiveKeysInOrderAndReadsBackTheSame) {
    ScoreTrack track(CREATED);
    track.init(2);
    track.onScored(900, 100);
    track.onScored(750, 250.5);
    const StoreValue stored = track.toJSON();
    // Comparing text and not values makes the key order part of the check. The delta is 250.5 -
    // 100 = 150.5.
    EXPECT_EQ(stored.dump(),
              R"({"prevDeltaTime":150.5,"remainingTimeList":[900.0,750.0],"totalTimeList":[100.0,250.5],)"
              R"("creationTimeStamp":1700000000000.0,"level":2})");
    // Created at 0, so an equal result proves that the creation time came from the stored value.
    ScoreTrack read(0);
    read.fromJSON(stored);
    EXPECT_EQ(read.toJSON(), stored);
}

struct DamagedRecord {
    const char* name;
    const char* stored;
    const char* read; // as written back, created at 5
};

class ScoreTrackDamaged : public testing::TestWithParam<DamagedRecord> {};

// Each case is read and then written back, so one text comparison covers all five keys. A wrong
// type gives 0 or an empty list, a bad list entry becomes 0 but keeps its place ([1,"x",3] reads
// as 1, 0, 3), and a level is clamped: 7 becomes 2 and -4 becomes 0.
TEST_P(ScoreTrackDamaged, ReadsEachBrokenPartAsItsDefault) {
    ScoreTrack track(5);
    track.fromJSON(StoreValue::parse(GetParam().stored));
    EXPECT_EQ(track.toJSON().dump(), GetParam().read);
}

// The closing lambda turns the name field into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreTrackDamaged,
    testing::Values(
        DamagedRecord{
            "Empty", "{}",
            R"({"prevDeltaTime":0.0,"remainingTimeList":[],"totalTimeList":[],"creationTimeStamp":5.0,"level":0})"},
        DamagedRecord{
            "NumbersAsTexts",
            R"({"prevDeltaTime":"7","creationTimeStamp":"today","level":"1","remainingTimeList":[1,"x",3]})",
            R"({"prevDeltaTime":0.0,"remainingTimeList":[1.0,0.0,3.0],"totalTimeList":[],"creationTimeStamp":5.0,"level":0})"},
        DamagedRecord{
            "RecordsWhereListsBelong",
            R"({"remainingTimeList":{"a":1},"totalTimeList":7,"level":[2],"creationTimeStamp":9})",
            R"({"prevDeltaTime":0.0,"remainingTimeList":[],"totalTimeList":[],"creationTimeStamp":9.0,"level":0})"},
        DamagedRecord{
            "LevelOutOfRange", R"({"level":7,"prevDeltaTime":3})",
            R"({"prevDeltaTime":3.0,"remainingTimeList":[],"totalTimeList":[],"creationTimeStamp":5.0,"level":2})"},
        DamagedRecord{
            "NegativeLevel", R"({"level":-4})",
            R"({"prevDeltaTime":0.0,"remainingTimeList":[],"totalTimeList":[],"creationTimeStamp":5.0,"level":0})"}),
    [](const testing::TestParamInfo<DamagedRecord>& entry) { return entry.param.name; });

TEST(ScoreTrack, StoredNotANumberNeverComesBack) {
    StoreValue stored = StoreValue::object();
    // The value is built in memory because JSON text has no way to write NaN or infinity.
    stored["prevDeltaTime"] = std::numeric_limits<double>::quiet_NaN();
    stored["creationTimeStamp"] = std::numeric_limits<double>::infinity();
    stored["totalTimeList"] = StoreValue::array({std::numeric_limits<double>::quiet_NaN(), 4.0});
    ScoreTrack track(5);
    track.fromJSON(stored);
    EXPECT_EQ(track.prevDeltaTime, 0);
    EXPECT_EQ(track.creationTimeStamp(), 5);
    EXPECT_EQ(track.totalTimeList(), (std::vector<double>{0, 4}));
}

// A stored record longer than any game: it reads, scores and saves back as the longest one.
TEST(ScoreTrack, StoredListsLongerThanAnyGameKeepTheirFirstEntries) {
    const std::size_t stored = ScoreTrack::MAX_POINTS + 5;
    StoreValue times = StoreValue::array();
    // Each entry equals its index, so a last entry of MAX_POINTS - 1 proves that the tail was cut
    // and not the head.
    for (std::size_t i = 0; i < stored; ++i) times.push_back(static_cast<double>(i));
    ScoreTrack track(5);
    track.fromJSON(
        StoreValue::object({{"remainingTimeList", times}, {"totalTimeList", times}, {"level", 1}}));
    EXPECT_EQ(track.currentScore(), static_cast<int32_t>(ScoreTrack::MAX_POINTS));
    ASSERT_EQ(track.totalTimeList().size(), ScoreTrack::MAX_POINTS);
    EXPECT_EQ(track.remainingTimeList().back(), static_cast<double>(ScoreTrack::MAX_POINTS - 1));
    EXPECT_EQ(track.totalTimeList().back(), static_cast<double>(ScoreTrack::MAX_POINTS - 1));
    EXPECT_EQ(track.level, 1);
    EXPECT_EQ(track.toJSON()["remainingTimeList"].size(), ScoreTrack::MAX_POINTS);
}

} // namespace
