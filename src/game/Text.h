#pragma once

#include <array>
#include <string>
#include <string_view>

// Every text the game shows, in the device's language. Each field starts as its English text; for
// German, Spanish, Portuguese and French the constructor puts that language's texts in their place.
// Texts are UTF-8; "\n" breaks a line.
class Text {
public:
    // The language codes that have texts of their own, and English, which every other code gets.
    static constexpr std::array<std::string_view, 5> LANGUAGE_CODES = {"en", "de", "es", "pt", "fr"};

    // Chooses the language by the first subtag of the tag, in any case ("de", "de_DE", "pt-BR",
    // "ES"); any other language keeps English.
    explicit Text(std::string_view languageCode);
    // The listed code of the tag's language, or empty when it has no texts of its own.
    static std::string_view languageOf(std::string_view languageTag);

    std::string credits = "Lumadex\nby\nKolvenar\n\n\nFollow me:";
    std::string rateMe = "Well done!\n\nWould you do me a favor\nand rate this game?";
    std::string yes = "Yes";
    std::string no = "No";
    std::string later = "Later";
    std::string yourHighScores = "Your High Scores";
    std::string gameOver = "Game Over";
    std::string score = "Score: ";
    std::string pleaseWait = "Please wait: ";
    std::string touchToRestart = "Touch Screen to restart";
    std::string tip = "TIP: Use both hands and swipe!";
    std::string only3fingersAllowed = "Only 3 fingers allowed!";
    std::string timeLeft = "Time left: ";
    std::string touch3CirclesToStart = "Touch all 3 circles\nto start!";
    std::string bonusIncrement = "Timebonus: ";
    std::string easyMode = "Easy";
    std::string normalMode = "Normal";
    std::string hardMode = "Hard";
    std::string soundsBySFX = soundsBy("Sounds by\n");
    std::string requestingGlobalHighscores = "Requesting global highscores";
    std::string noGlobalHighscoresAvailable = "No global highscores available";
    std::string todaysGlobalScores = "Today's Global\nHighscores";
    std::string modeLocked = "Locked";
    // The in-game leaderboard and achievements panels, and the notice of an unlock.
    std::string leaderboardTitle = "High Scores";
    std::string achievementsTitle = "Achievements";
    std::string noGamesYet = "No games yet";
    // Between a threshold and a mode's title: "50 points in Easy".
    std::string pointsIn = " points in ";
    std::string achievementReached = "Unlocked";
    std::string achievementLocked = "Locked";
    std::string unlockedNotice = "Unlocked: ";

    // Every field, for walks over all texts (the font baker and the font's coverage test).
    static const std::array<std::string Text::*, 30> FIELDS;
    // Characters the game's font holds beyond those of the texts, so that a text may use them
    // without baking the font again.
    static constexpr std::string_view EXTRA_FONT_CHARACTERS = "è";

private:
    static std::string soundsBy(std::string_view firstLine);

    void useGerman();
    void useSpanish();
    void usePortuguese();
    void useFrench();
};
