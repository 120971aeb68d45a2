/*
 * Builds the score list by appending to the caller's string, asking ScreenGame for one entry at a
 * time. Each entry begins with its own line break and none follows the last, so the spacing around
 * the list is left to the caller.
 */
#include "game/screens/HighScoreText.h"

#include <cmath>
#include <ctime>

#include "game/screens/DecimalAppend.h"

void HighScoreText::compileHighScoreText(std::string& out, const ScreenGame& game, std::string_view heading,
                                         int32_t place) {
    const std::size_t count = game.highScoreCount();
    if (count == 0) return;
    out += heading;
    for (std::size_t k = 0; k < count; ++k) {
        const ScreenGame::HighScore entry = game.highScore(k);
        // The sign is tested before the cast, since -1 as std::size_t would turn into the largest
        // value.
        const bool marked = place >= 0 && static_cast<std::size_t>(place) == k;
        out += '\n';
        if (marked) out += "->";
        appendLocalDate(out, entry.creationTimeStamp);
        out += ": ";
        DecimalAppend::integer(out, entry.score);
        if (marked) out += "<-";
    }
}

void HighScoreText::appendLocalDate(std::string& out, double creationTimeStamp) {
    // A broken stamp shows as the epoch rather than reaching the conversion as undefined input.
    const double seconds = std::isfinite(creationTimeStamp) ? std::floor(creationTimeStamp / 1000) : 0;
    // The floor above rounds down on both sides of zero: 1999 ms gives 1, and -1 ms gives -1, not
    // 0.
    const auto stamp = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&stamp, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 come out as 2026 and 12.
    DecimalAppend::integer(out, local.tm_year + 1900);
    out += '-';
    DecimalAppend::integer(out, local.tm_mon + 1);
    out += '-';
    DecimalAppend::integer(out, local.tm_mday);
}
