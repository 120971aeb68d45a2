#include "services/GamingScoreData.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Drops the fraction. A number beyond the 32-bit range keeps the nearest end of it and NaN
// becomes 0, so that no value from a service is undefined here.
template <class Number>
int32_t wholeInt32(Number value) {
    using Limits = std::numeric_limits<int32_t>;
    if constexpr (std::is_floating_point_v<Number>) {
        if (std::isnan(value)) {
            return 0;
        }
    }
    if (value <= static_cast<Number>(Limits::min())) {
        return Limits::min();
    }
    if (value >= static_cast<Number>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<int32_t>(value);
}

} // namespace

GamingScoreData& GamingScoreData::initFromPlayGamesScore(const platform::PlayGamesExtension::Score& score) {
    displayRank = score.displayRank;
    displayScore = score.displayScore;
    playerId = score.playerId;
    playerName = score.playerName;
    boardRank = wholeInt32(score.rank);
    boardScore = wholeInt32(score.score);
    timestamp = score.timestamp;
    return *this;
}

GamingScoreData& GamingScoreData::initFromGCSScore(const platform::GameCenterController::Score& sco) {
    displayRank = std::to_string(sco.rank);
    displayScore = sco.formattedValue;
    playerId = sco.playerId;
    playerName = sco.playerAlias;
    boardRank = sco.rank;
    boardScore = wholeInt32(sco.value);
    timestamp = std::chrono::duration<double, std::milli>(sco.date.time_since_epoch()).count();
    return *this;
}
