#pragma once

#include <optional>
#include <string>

// One of the player's achievements as the game sees it.
class GamingAchievementData {
public:
    // The game's achievement key; none when the service's identifier has no mapping.
    std::optional<std::string> achievementId;
    std::string name;
    std::string description;
    bool isUnlocked = false;
};
