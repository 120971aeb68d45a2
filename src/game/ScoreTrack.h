#pragma once

#include "platform/StoreValue.h"

#include <cstdint>
#include <vector>

// The record of one game: its mode, and the remaining and the playing time at every point. The
// score is the number of points.
class ScoreTrack {
public:
    // Room for the points of a long game, so that scoring does not allocate.
    static constexpr std::size_t RESERVED_POINTS = 512;
    // More points than a game by hand scores: over an hour of a point every 0.4 s, the pace the
    // time bonus asks for, without a miss. A stored record keeps at most this many; the nine
    // records of the tables at this size stay far below what the store reads.
    static constexpr std::size_t MAX_POINTS = 10000;

    // `creationTimeStamp`: the wall-clock time of the start of the game, in milliseconds since
    // the Unix epoch (UTC).
    explicit ScoreTrack(double creationTimeStamp);

    // Mode index: 0 Easy, 1 Normal, 2 Hard.
    int32_t level = 0;
    // Playing time between the last two points in milliseconds; 0 until the second point.
    double prevDeltaTime = 0;

    ScoreTrack& init(int32_t level);
    // Records one point and returns the playing time since the previous one (0 for the first).
    double onScored(double remainingTime, double gameTime);

    int32_t currentScore() const { return static_cast<int32_t>(_remainingTimeList.size()); }
    double creationTimeStamp() const { return _creationTimeStamp; }
    const std::vector<double>& remainingTimeList() const { return _remainingTimeList; }
    const std::vector<double>& totalTimeList() const { return _totalTimeList; }

    // The stored game record: prevDeltaTime, remainingTimeList, totalTimeList, creationTimeStamp
    // and level, in this order.
    platform::StoreValue toJSON() const;
    // Fills the record from a stored one. What is missing or not of its kind reads as its
    // default: empty lists (an entry that is no number as 0), level 0, no time between points,
    // and the creation time this record was given; so no stored damage ever shows as NaN. Each
    // list keeps its first MAX_POINTS entries; the rest is left out.
    ScoreTrack& fromJSON(const platform::StoreValue& data);

private:
    double _creationTimeStamp;
    std::vector<double> _remainingTimeList;
    std::vector<double> _totalTimeList;
};
