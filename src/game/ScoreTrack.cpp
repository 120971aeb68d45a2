/*
 * Collects the times of a game point by point and turns them into a stored record and back.
 * onScored appends to both lists together, so index i means the same point in each. Reading goes
 * through StoredValues, which lets each damaged value fall back on its own without losing the
 * rest.
 */
#include "game/ScoreTrack.h"

#include "game/StoredValues.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

using platform::StoreValue;

namespace {

constexpr int32_t HIGHEST_LEVEL = 2;

// A list of one entry a point: its first MAX_POINTS entries.
void readTimes(const StoreValue& data, std::string_view key, std::vector<double>& times) {
    // Cleared before the lookup, so a missing list leaves no old entries behind.
    times.clear();
    const StoreValue* stored = StoredValues::findList(data, key);
    if (!stored) return;
    const std::size_t count = std::min(stored->size(), ScoreTrack::MAX_POINTS);
    // A bad entry becomes 0 instead of being skipped, so later points keep their index: [900, "x",
    // 700] reads as 900, 0, 700.
    for (std::size_t i = 0; i < count; ++i)
        times.push_back(StoredValues::finiteNumber(&(*stored)[i]).value_or(0));
}

} // namespace

ScoreTrack::ScoreTrack(double creationTimeStamp) : _creationTimeStamp(creationTimeStamp) {
    _remainingTimeList.reserve(RESERVED_POINTS);
    _totalTimeList.reserve(RESERVED_POINTS);
}

// Starts the lists over but keeps the creation time; the vectors also keep their reserved room.
ScoreTrack& ScoreTrack::init(int32_t level_) {
    level = level_;
    _remainingTimeList.clear();
    _totalTimeList.clear();
    prevDeltaTime = 0;
    return *this;
}

double ScoreTrack::onScored(double remainingTime, double gameTime) {
    _remainingTimeList.push_back(remainingTime);
    _totalTimeList.push_back(gameTime);
    if (_totalTimeList.size() == 1) return 0;
    // The new time is already in the list, so the previous one is second from the end: points at
    // 400 and 950 give 550.
    prevDeltaTime = gameTime - _totalTimeList[_totalTimeList.size() - 2];
    return prevDeltaTime;
}

StoreValue ScoreTrack::toJSON() const {
    StoreValue record = StoreValue::object();
    record["prevDeltaTime"] = prevDeltaTime;
    record["remainingTimeList"] = _remainingTimeList;
    record["totalTimeList"] = _totalTimeList;
    record["creationTimeStamp"] = _creationTimeStamp;
    record["level"] = level;
    return record;
}

ScoreTrack& ScoreTrack::fromJSON(const StoreValue& data) {
    prevDeltaTime = StoredValues::finiteNumber(StoredValues::find(data, "prevDeltaTime")).value_or(0);
    _creationTimeStamp = StoredValues::finiteNumber(StoredValues::find(data, "creationTimeStamp"))
                             .value_or(_creationTimeStamp);
    readTimes(data, "remainingTimeList", _remainingTimeList);
    readTimes(data, "totalTimeList", _totalTimeList);
    // Out-of-range levels are clamped: 7 becomes 2 and -1 becomes 0, while a text such as "1"
    // gives the fallback 0.
    level = StoredValues::wholeNumberIn(StoredValues::find(data, "level"), 0, HIGHEST_LEVEL, 0);
    return *this;
}
