/*
 * Holds the fixed tables of the modes and copies one row of each into a Difficulty. The tables are
 * tied together by position alone: mode index first, then achievement index.
 */
#include "game/Difficulty.h"

#include "game/BuildSettings.h"

#include <utility>

namespace bs = BuildSettings;

const std::array<std::string_view, Difficulty::MODE_COUNT> Difficulty::SCOREKEYS = {
    bs::LEAD_HIGHSCORES_EASY, bs::LEAD_HIGHSCORES_NORMAL, bs::LEAD_HIGHSCORES_HARD};

const std::array<std::string_view, Difficulty::MODE_COUNT> Difficulty::SCOREKEYS_IOS = {
    LEAD_HIGHSCORES_EASY_IOS, LEAD_HIGHSCORES_NORMAL_IOS, LEAD_HIGHSCORES_HARD_IOS};

// Each row ends with the key that opens the next mode or, in Hard, marks the win. Game reads it
// through unlockNextDifficultyKey(), so a new key belongs before it.
const std::array<std::vector<std::string>, Difficulty::MODE_COUNT> Difficulty::ACHIEVEMENT_KEYS = {{
    {std::string(bs::ACH_20_POINTS), std::string(bs::ACH_50_POINTS), std::string(bs::ACH_100_POINTS),
     std::string(bs::ACH_150_POINTS), std::string(bs::ACH_200_POINTS),
     std::string(bs::ACH_NORMAL_MODE_UNLOCKED)},
    {std::string(bs::ACH_50_POINTS_NORMAL), std::string(bs::ACH_100_POINTS_NORMAL),
     std::string(bs::ACH_150_POINTS_NORMAL), std::string(bs::ACH_200_POINTS_NORMAL),
     std::string(bs::ACH_HARD_MODE_UNLOCKED)},
    {std::string(bs::ACH_50_POINTS_HARD), std::string(bs::ACH_100_POINTS_HARD),
     std::string(bs::ACH_150_POINTS_HARD), std::string(bs::ACH_200_POINTS_HARD),
     std::string(bs::ACH_YOU_WON)},
}};

// Easy has six entries, the others five, matching the key rows, because Game uses one index for
// both lists.
const std::array<std::vector<int32_t>, Difficulty::MODE_COUNT> Difficulty::ACHIEVEMENT_POINTS = {{
    {20, 50, 100, 150, 200, 250},
    {50, 100, 150, 200, 250},
    {50, 100, 150, 200, 250},
}};

// at() throws for a mode outside 0 to 2, so ColorTable's fallback to Easy is not reached from
// here.
Difficulty::Difficulty(std::string title_, double timeBonus_, int32_t mode)
    : timeBonus(timeBonus_), title(std::move(title_)), achievementKeyList(ACHIEVEMENT_KEYS.at(mode)),
      achievementPointList(ACHIEVEMENT_POINTS.at(mode)), LEAD_HIGHSCORES(SCOREKEYS.at(mode)),
      LEAD_HIGHSCORES_IOS(SCOREKEYS_IOS.at(mode)), colors(ColorTable::ofMode(mode)) {}
