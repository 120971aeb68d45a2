#pragma once

#include "game/ScoreTrack.h"
#include "platform/StoreValue.h"

#include <cstdint>
#include <memory>
#include <vector>

// The local high-score tables: the best three games of each mode, best first. A new game that
// ties a stored one goes in front of it.
class HighScores {
public:
    static constexpr std::size_t MAX_SCORE_KEEP = 3;

    using Table = std::vector<std::shared_ptr<ScoreTrack>>;

    Table scoresEasy;
    Table scoresNormal;
    Table scoresHard;

    // The table of mode 1 Normal or 2 Hard; Easy's for any other level.
    Table& table(int32_t level);
    const Table& table(int32_t level) const;

    // Enters the record itself into the table of its level and returns its place there, or -1
    // when it is not among the best three; the table then stays as it was.
    int32_t add(std::shared_ptr<ScoreTrack> score);

    // The stored form: {"scoretables": [Easy, Normal, Hard]}.
    platform::StoreValue toJSON() const;
    // Reads "scores", the older form of the Easy table, then the list "scoretables", which decides
    // when both are there. A table that is missing or no list reads as empty, entries that are no
    // record are dropped, entries beyond three are ignored. Records read without a creation time
    // get `readingTime`.
    HighScores& fromJSON(const platform::StoreValue& data, double readingTime);
};
