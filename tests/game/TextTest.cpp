/*
 * Pins how a language tag picks the game's texts and what some of those texts say. Text takes a
 * tag, finds a language by its first part and falls back to English; Text::FIELDS lists its
 * strings as member pointers, which lets the tests compare two languages field by field.
 */
#include "game/Text.h"

#include "game/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Only strings listed in Text::FIELDS are compared, so a new text has to be added there to count.
bool sameTexts(const Text& a, const Text& b) {
    for (const auto field : Text::FIELDS) {
        if (a.*field != b.*field) {
            return false;
        }
    }
    return true;
}

TEST(Text, UnlistedLanguagesGetEnglish) {
    const Text english("en");
    EXPECT_EQ(english.score, "Score: ");
    EXPECT_EQ(english.todaysGlobalScores, "Today's Global\nHighscores");
    // Near misses: a listed region does not help ("it-DE"), nor does a code with a trailing space,
    // an empty first part or a longer code. "en_US" differs from the rest in being recognised as
    // "en" instead of merely falling back.
    for (const char* code : {"it", "ja", "", "it-DE", "es ", "-de", "deu", "en_US"}) {
        EXPECT_TRUE(sameTexts(Text(code), english)) << '"' << code << '"';
        EXPECT_EQ(Text::languageOf(code), code == std::string("en_US") ? "en" : "") << '"' << code << '"';
    }
}

TEST(Text, TheFirstSubtagInAnyCaseChoosesTheLanguage) {
    for (const auto& [tag, code] : {std::pair{"de_DE", "de"},
                                    {"pt-BR", "pt"},
                                    {"ES", "es"},
                                    {"Fr", "fr"},
                                    {"de-AT", "de"},
                                    {"fr_FR.UTF-8", "fr"}}) {
        // The tag is cut at its first '-' or '_' and its case is ignored: "fr_FR.UTF-8" becomes
        // "fr".
        EXPECT_EQ(Text::languageOf(tag), code) << tag;
        EXPECT_TRUE(sameTexts(Text(tag), Text(code))) << tag;
    }
}

TEST(Text, EachListedCodeChoosesItsLanguage) {
    struct Case {
        const char* code;
        std::string Text::*field;
        const char* text;
    };
    const Case cases[] = {
        {"de", &Text::requestingGlobalHighscores, "Highscoreanbrage läuft"},
        {"de", &Text::touchToRestart, "Für neustart\nBildschirm berühren"},
        {"es", &Text::yourHighScores, "Tus puntuaciones más altas"},
        {"es", &Text::score, "Puntuación: "},
        {"pt", &Text::bonusIncrement, "Bônus por tempo: "},
        {"pt", &Text::no, "Não"},
        {"fr", &Text::later, "Plus\ntard"},
        {"fr", &Text::todaysGlobalScores, "scores élevés dans\nle monde d'aujourd'hui"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.code).*c.field, c.text) << c.code;
    }
}

TEST(Text, FrenchKeepsEnglishTimeBonusAndLockedTexts) {
    const Text french("fr");
    const Text english("en");
    EXPECT_EQ(french.bonusIncrement, "Timebonus: ");
    EXPECT_EQ(french.modeLocked, "Locked");
    int differing = 0;
    for (const auto field : Text::FIELDS) {
        differing += french.*field != english.*field ? 1 : 0;
    }
    // French sets the other 28, of which "Game Over" and "Normal" read as in English.
    EXPECT_EQ(differing, 26);
}

TEST(Text, SoundCreditsEndWithTheSoundSiteOnTheirSecondLine) {
    for (const std::string_view code : Text::LANGUAGE_CODES) {
        // Binding the reference to a member of the temporary Text keeps that whole object alive as
        // long as the reference.
        const std::string& credits = Text(code).soundsBySFX;
        const std::size_t lineFeed = credits.find('\n');
        // Without this stop, npos + 1 would wrap to 0 and the whole text would be compared.
        ASSERT_NE(lineFeed, std::string::npos) << code;
        EXPECT_EQ(credits.substr(lineFeed + 1), BuildSettings::SOUNDS_SITE_URL) << code;
    }
    EXPECT_EQ(Text("pt").soundsBySFX.substr(0, 9), "Sons por\n");
}

TEST(Text, CreditsNameTheGameAndItsAuthor) {
    for (const std::string_view code : Text::LANGUAGE_CODES) {
        const std::string& credits = Text(code).credits;
        EXPECT_EQ(credits.substr(0, 8), "Lumadex\n") << code;
        // Two empty lines have to follow the name.
        EXPECT_NE(credits.find("\nKolvenar\n\n\n"), std::string::npos) << code;
    }
}

} // namespace
