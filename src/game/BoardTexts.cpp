/*
 * Builds multi-line strings from the language's words, the modes' titles and the score data handed
 * in, and keeps no state between calls. The achievements panel and the game's unlock notice share
 * achievementName(), so a threshold reads the same in both.
 */
#include "game/BoardTexts.h"

#include <algorithm>

#include "game/screens/DecimalAppend.h"
#include "game/screens/HighScoreText.h"

std::string BoardTexts::localLeaderboard(const Text& t, const std::vector<Difficulty>& modes,
                                         const HighScores& scores) {
    std::string text = t.leaderboardTitle;
    for (std::size_t m = 0; m < modes.size(); ++m) {
        text += "\n\n" + modes[m].title;
        // The position in `modes` doubles as the table's index, so the list must be in mode order.
        const HighScores::Table& table = scores.table(static_cast<int32_t>(m));
        if (table.empty()) text += "\n" + t.noGamesYet;
        for (const auto& entry : table) {
            text += '\n';
            HighScoreText::appendLocalDate(text, entry->creationTimeStamp());
            text += ": ";
            DecimalAppend::integer(text, entry->currentScore());
        }
    }
    return text;
}

std::string BoardTexts::serviceLeaderboard(const Text& t, const Difficulty& mode, const std::string& status,
                                           const std::vector<GamingScoreData>* board) {
    std::string text = mode.title + "\n\n" + t.todaysGlobalScores;
    // A null board means no answer yet or none to be had; an empty one still gives the two
    // headings, without lines.
    if (!board) return text + "\n\n" + status;
    const std::size_t shown = std::min(SERVICE_LINES, board->size());
    for (std::size_t i = 0; i < shown; ++i) {
        const GamingScoreData& entry = (*board)[i];
        text += "\n" + entry.displayRank + " " + entry.playerName + " " + entry.displayScore;
    }
    return text;
}

std::string BoardTexts::achievements(const Text& t, const Difficulty& mode,
                                     const std::vector<bool>& unlocked) {
    std::string text = t.achievementsTitle + "\n" + mode.title;
    for (std::size_t k = 0; k < mode.achievementPointList.size(); ++k) {
        text += "\n\n" + achievementName(t, mode, k) + "\n";
        // An `unlocked` list shorter than the achievements counts the rest as locked.
        text += k < unlocked.size() && unlocked[k] ? t.achievementReached : t.achievementLocked;
    }
    return text;
}

std::string BoardTexts::achievementName(const Text& t, const Difficulty& mode, std::size_t k) {
    std::string name;
    // at() throws std::out_of_range for a k past the mode's last threshold.
    DecimalAppend::integer(name, mode.achievementPointList.at(k));
    return name + t.pointsIn + mode.title;
}
