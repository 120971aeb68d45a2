/*
 * Checks what a mode index selects: leaderboard names, point thresholds, the unlock key and
 * colours, with title and time bonus passed through as given. One test builds the three modes
 * through the constructor, another asks the colour table directly for indices outside them, and
 * the last walks the static identifier tables. The tests share no state and can run in any order.
 */
#include "game/Difficulty.h"

#include "game/BuildSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Compares with == and no tolerance, so an expected number must be exactly the one in the table.
// On failure the message shows the actual components.
testing::AssertionResult isColour(const V3& colour, double r, double g, double b) {
    if (colour.x == r && colour.y == g && colour.z == b) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << colour.x << ", " << colour.y << ", " << colour.z << ")";
}

TEST(Difficulty, ModesTakeTheirBoardsThresholdsAndColoursByIndex) {
    const Difficulty easy("Easy", 5000, 0);
    const Difficulty normal("Normal", 4500, 1);
    const Difficulty hard("Hard", 4000, 2);
    EXPECT_EQ(easy.LEAD_HIGHSCORES, BuildSettings::LEAD_HIGHSCORES_EASY);
    EXPECT_EQ(normal.LEAD_HIGHSCORES_IOS, "normalmode");
    EXPECT_EQ(hard.LEAD_HIGHSCORES_IOS, "hardmode");
    EXPECT_EQ(easy.achievementPointList, (std::vector<int32_t>{20, 50, 100, 150, 200, 250}));
    EXPECT_EQ(hard.achievementPointList, (std::vector<int32_t>{50, 100, 150, 200, 250}));
    EXPECT_EQ(easy.unlockNextDifficultyKey(), BuildSettings::ACH_NORMAL_MODE_UNLOCKED);
    EXPECT_EQ(normal.unlockNextDifficultyKey(), BuildSettings::ACH_HARD_MODE_UNLOCKED);
    // The last mode has no successor, so its key is the one for winning.
    EXPECT_EQ(hard.unlockNextDifficultyKey(), BuildSettings::ACH_YOU_WON);
    EXPECT_TRUE(isColour(hard.colors.circleActive, 4.5, 1, 1));
    EXPECT_TRUE(isColour(hard.colors.circleWarn, 3.5, 0.75, 0.3));
    EXPECT_TRUE(isColour(normal.colors.background, 0.1, 0.1, 0.02));
    EXPECT_TRUE(isColour(normal.colors.circleTouched, 0.75, 2.5, 0.3));
    EXPECT_TRUE(isColour(easy.colors.circleBackground, 0.5, 0.75, 1.3));
    EXPECT_EQ(easy.title, "Easy");
    EXPECT_EQ(normal.timeBonus, 4500);
}

TEST(Difficulty, AnUnknownModeGetsEasysColours) {
    const ColorTable easy = ColorTable::ofMode(0);
    // One index below the range, the first past it, and one further out.
    for (int32_t mode : {-1, 3, 7}) {
        const ColorTable colors = ColorTable::ofMode(mode);
        EXPECT_TRUE(isColour(colors.circleWarn, easy.circleWarn.x, easy.circleWarn.y, easy.circleWarn.z));
        // Literal numbers here, so a change to Easy's own background fails too instead of being
        // compared with itself.
        EXPECT_TRUE(isColour(colors.background, 0, 0, 0.02));
    }
}

TEST(Difficulty, IdentifiersHaveTheIssuedFormAndDiffer) {
    std::set<std::string> seen;
    for (int32_t mode = 0; mode < Difficulty::MODE_COUNT; ++mode) {
        for (const std::string& key : Difficulty::ACHIEVEMENT_KEYS[mode]) seen.insert(key);
        seen.insert(std::string(Difficulty::SCOREKEYS[mode]));
        // Keys and thresholds are parallel lists: each threshold needs its key.
        EXPECT_EQ(Difficulty::ACHIEVEMENT_KEYS[mode].size(), Difficulty::ACHIEVEMENT_POINTS[mode].size());
    }
    // The set drops duplicates, so one key used twice among the 16 achievement and 3 score keys
    // would leave 18.
    EXPECT_EQ(seen.size(), 16u + 3u);
    for (const std::string& id : seen) EXPECT_EQ(id.size(), 18u) << id;
}

} // namespace
