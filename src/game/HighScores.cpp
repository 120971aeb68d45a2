/*
 * Ranks finished games per mode and converts the rankings to and from JSON. Ranking relies on each
 * table already being sorted best first: insertion keeps that order, and loading takes the records
 * in the order they were stored, without sorting. Saving and loading must list the modes in the
 * same order, because a table is identified only by its position.
 */
#include "game/HighScores.h"

#include "game/StoredValues.h"

#include <algorithm>

#include <nlohmann/json.hpp>

using platform::StoreValue;

namespace {

// Clears the table first, so a null or non-array value leaves it empty.
void readTable(const StoreValue* stored, HighScores::Table& table, double readingTime) {
    table.clear();
    if (!stored || !stored->is_array()) return;
    const std::size_t count = std::min(stored->size(), HighScores::MAX_SCORE_KEEP);
    for (std::size_t i = 0; i < count; ++i) {
        const StoreValue& record = (*stored)[i];
        if (!record.is_object()) continue;
        auto score = std::make_shared<ScoreTrack>(readingTime);
        score->fromJSON(record);
        table.push_back(std::move(score));
    }
}

StoreValue tableToJSON(const HighScores::Table& table) {
    StoreValue list = StoreValue::array();
    const std::size_t count = std::min(table.size(), HighScores::MAX_SCORE_KEEP);
    for (std::size_t i = 0; i < count; ++i) list.push_back(table[i]->toJSON());
    return list;
}

} // namespace

HighScores::Table& HighScores::table(int32_t level) {
    switch (level) {
    case 1: return scoresNormal;
    case 2: return scoresHard;
    default: return scoresEasy;
    }
}

// The cast only reuses the switch above, which changes nothing.
const HighScores::Table& HighScores::table(int32_t level) const {
    return const_cast<HighScores&>(*this).table(level);
}

int32_t HighScores::add(std::shared_ptr<ScoreTrack> score) {
    Table& scores = table(score->level);
    const int32_t newScore = score->currentScore();
    const auto place = std::find_if(scores.begin(), scores.end(), [newScore](const auto& stored) {
        return stored->currentScore() <= newScore;
    });
    // With 50, 30, 10 stored, a 5 finds no place and is refused; a 30 gets index 1 and pushes the
    // 10 out.
    if (place == scores.end() && scores.size() >= MAX_SCORE_KEEP) return -1;
    // Taken before the insertion, which may invalidate the iterator.
    const auto index = static_cast<int32_t>(place - scores.begin());
    scores.insert(place, std::move(score));
    if (scores.size() > MAX_SCORE_KEEP) scores.resize(MAX_SCORE_KEEP);
    return index;
}

StoreValue HighScores::toJSON() const {
    StoreValue data = StoreValue::object();
    StoreValue& tables = data["scoretables"] = StoreValue::array();
    for (const Table* scores : {&scoresEasy, &scoresNormal, &scoresHard})
        tables.push_back(tableToJSON(*scores));
    return data;
}

HighScores& HighScores::fromJSON(const StoreValue& data, double readingTime) {
    if (const StoreValue* older = StoredValues::findList(data, "scores"))
        readTable(older, scoresEasy, readingTime);
    if (const StoreValue* tables = StoredValues::findList(data, "scoretables")) {
        Table* const byMode[] = {&scoresEasy, &scoresNormal, &scoresHard};
        for (std::size_t mode = 0; mode < std::size(byMode); ++mode) {
            // A list shorter than three passes null here, emptying the remaining modes.
            readTable(mode < tables->size() ? &(*tables)[mode] : nullptr, *byMode[mode], readingTime);
        }
    }
    return *this;
}
