#pragma once

#include <cstdint>
#include <string>

#include "platform/GameCenterController.h"
#include "platform/PlayGamesExtension.h"

// One leaderboard entry as the game sees it, whichever service gave it.
class GamingScoreData {
public:
    std::string displayRank;
    std::string displayScore;
    std::string playerId;
    std::string playerName;
    int32_t boardRank = 0;
    int32_t boardScore = 0;
    double timestamp = 0; // milliseconds since the Unix epoch

    GamingScoreData& initFromPlayGamesScore(const platform::PlayGamesExtension::Score& score);
    GamingScoreData& initFromGCSScore(const platform::GameCenterController::Score& sco);
};
