#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/screens/ScreenGame.h"

// The local high-score part of the game-over text: a heading, then one line per entry of the
// current mode's table, best first, with the game's date in local time and its score; the line of
// the game just finished stands between "->" and "<-".
class HighScoreText {
public:
    // Appends the list to `out`, which keeps its capacity; nothing for an empty table. place -1
    // marks no line.
    static void compileHighScoreText(std::string& out, const ScreenGame& game, std::string_view heading,
                                     int32_t place);
    // "2026-12-24" without leading zeros, of the local date at the time stamp.
    static void appendLocalDate(std::string& out, double creationTimeStamp);
};
