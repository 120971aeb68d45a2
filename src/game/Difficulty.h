#pragma once

#include "game/ColorTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One difficulty mode: the time bonus of every tenth point, its colours, its leaderboards and the
// score thresholds at which its achievements unlock. The last achievement opens the next mode.
class Difficulty {
public:
    static constexpr int32_t MODE_COUNT = 3;

    static constexpr std::string_view LEAD_HIGHSCORES_EASY_IOS = "easymode";
    static constexpr std::string_view LEAD_HIGHSCORES_NORMAL_IOS = "normalmode";
    static constexpr std::string_view LEAD_HIGHSCORES_HARD_IOS = "hardmode";

    // By mode index: the Google Play Games and the Game Center leaderboards.
    static const std::array<std::string_view, MODE_COUNT> SCOREKEYS;
    static const std::array<std::string_view, MODE_COUNT> SCOREKEYS_IOS;
    // By mode index: the achievements and their thresholds, ascending, entry for entry.
    static const std::array<std::vector<std::string>, MODE_COUNT> ACHIEVEMENT_KEYS;
    static const std::array<std::vector<int32_t>, MODE_COUNT> ACHIEVEMENT_POINTS;

    // `mode` is 0 Easy, 1 Normal or 2 Hard.
    Difficulty(std::string title, double timeBonus, int32_t mode);

    // Milliseconds.
    double timeBonus;
    std::string title;
    std::vector<std::string> achievementKeyList;
    std::vector<int32_t> achievementPointList;
    std::string LEAD_HIGHSCORES;
    std::string LEAD_HIGHSCORES_IOS;
    ColorTable colors;

    const std::string& unlockNextDifficultyKey() const { return achievementKeyList.back(); }
};
