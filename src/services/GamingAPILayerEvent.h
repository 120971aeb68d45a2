#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/GamingAchievementData.h"
#include "services/GamingScoreData.h"

// What the game-services facade tells its handlers: the event type and what came with it.
class GamingAPILayerEvent {
public:
    static constexpr std::string_view SIGN_IN_FAILED = "SIGN_IN_FAILED";
    static constexpr std::string_view SIGN_IN_SUCCEEDED = "SIGN_IN_SUCCEEDED";
    static constexpr std::string_view SUBMIT_SCORE_FAILED = "SUBMIT_SCORE_FAILED";
    static constexpr std::string_view LOAD_SCORES_SUCCEEDED = "LOAD_SCORES_SUCCEEDED";
    static constexpr std::string_view LOAD_SCORES_FAILED = "LOAD_SCORES_FAILED";
    static constexpr std::string_view LOAD_ACHIEVEMENTS_SUCCEEDED = "LOAD_ACHIEVEMENTS_SUCCEEDED";

    explicit GamingAPILayerEvent(std::string_view eventType) : type(eventType) {}

    std::string type;
    // LOAD_ACHIEVEMENTS_SUCCEEDED only.
    std::vector<GamingAchievementData> achievementList;
    // The service's reason, for the sign-in events and the failures.
    std::string message;
    // LOAD_SCORES_SUCCEEDED only.
    std::vector<GamingScoreData> scoreList;
};
