// Any JSON value as the stored game records, read the way loading the settings reads them. What
// is damaged reads as its default: every time a finite number, every mode and mode limit in
// range, at most three games a table; and what was read saves and reads back the same.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "game/HighScores.h"
#include "game/ScoreTrack.h"
#include "game/StoredValues.h"
#include "platform/StoreValue.h"

using platform::StoreValue;

namespace {

constexpr double READING_TIME = 1.7e12;

bool allFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

void checkTrack(const ScoreTrack& track) {
    fuzzCheck(std::isfinite(track.prevDeltaTime) && std::isfinite(track.creationTimeStamp()),
              "a time not finite");
    fuzzCheck(allFinite(track.remainingTimeList()) && allFinite(track.totalTimeList()),
              "a listed time not finite");
    fuzzCheck(track.level >= 0 && track.level <= 2, "a mode out of range: " + std::to_string(track.level));
}

void checkTables(const HighScores& scores) {
    for (int32_t level = 0; level < 3; ++level) {
        const HighScores::Table& table = scores.table(level);
        fuzzCheck(table.size() <= HighScores::MAX_SCORE_KEEP, "a table holds more than three games");
        for (std::size_t i = 0; i < table.size(); ++i) {
            checkTrack(*table[i]);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const StoreValue stored = StoreValue::parse(data, data + size, nullptr, false);
    if (stored.is_discarded()) {
        return 0;
    }
    ScoreTrack track(READING_TIME);
    track.fromJSON(stored);
    checkTrack(track);
    ScoreTrack again(0);
    again.fromJSON(track.toJSON());
    fuzzCheck(again.toJSON() == track.toJSON(), "a game record reads back differently");

    HighScores scores;
    if (const StoreValue* highScores = StoredValues::findRecord(stored, "highScores")) {
        scores.fromJSON(*highScores, READING_TIME);
    } else {
        scores.fromJSON(stored, READING_TIME);
    }
    checkTables(scores);
    HighScores reread;
    reread.fromJSON(scores.toJSON(), 0);
    fuzzCheck(reread.toJSON() == scores.toJSON(), "the high scores read back differently");

    if (const StoreValue* settings = StoredValues::findRecord(stored, "settings")) {
        const int32_t mode =
            StoredValues::wholeNumberIn(StoredValues::find(*settings, "maxDifficultyMode"), 0, 2, 0);
        fuzzCheck(mode >= 0 && mode <= 2, "the highest open mode out of range");
    }
    return 0;
}
