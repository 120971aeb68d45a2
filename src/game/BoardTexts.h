#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Difficulty.h"
#include "game/HighScores.h"
#include "game/Text.h"
#include "services/GamingScoreData.h"

// The texts of the in-game leaderboard and achievements panels and of the unlock notice, in the
// game's language.
class BoardTexts {
public:
    // Lines of a game service's board that the leaderboard panel shows.
    static constexpr std::size_t SERVICE_LINES = 10;

    // The local tables of every mode: its title, then one line per game, best first, with its
    // date and score ("No games yet" for an empty table).
    static std::string localLeaderboard(const Text& t, const std::vector<Difficulty>& modes,
                                        const HighScores& scores);
    // Today's board of the mode from a game service: rank, name and score per line, the player's
    // own among them; `status` (requesting, unavailable) until a board has come.
    static std::string serviceLeaderboard(const Text& t, const Difficulty& mode, const std::string& status,
                                          const std::vector<GamingScoreData>* board);
    // The mode's achievements, each with what unlocks it and whether it is unlocked.
    static std::string achievements(const Text& t, const Difficulty& mode, const std::vector<bool>& unlocked);
    // What unlocks achievement k of the mode: "50 points in Easy".
    static std::string achievementName(const Text& t, const Difficulty& mode, std::size_t k);
};
