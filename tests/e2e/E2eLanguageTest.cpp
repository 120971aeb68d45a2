/*
 * Starts the game with one language tag per table row, then checks the prompt on the waiting
 * screen and the notice in the recorded debug output.
 */
#include "E2eApp.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct LanguageCase {
    // Kept apart from the tag because it becomes part of the test's name, where GoogleTest does
    // not accept a hyphen as in "pt-BR".
    const char* name;
    const char* tag;
    const char* prompt; // the start of the prompt before the first point
    bool said;          // a line says that the language has no texts
};

class E2eLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(E2eLanguage, TheTagsFirstSubtagChoosesTheTextsAndAnUnknownOneIsSaid) {
    TempFolder data;
    platform::HostOptions options = E2eApp::optionsFor(data.path());
    options.language = GetParam().tag;
    E2eApp app(options);
    app.frames(2);
    EXPECT_THAT(app.statusText(), testing::HasSubstr(GetParam().prompt));
    const auto& lines = app.output().lines();
    const auto said = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("has no texts of its own: playing in English") != std::string::npos;
    });
    // Counting the lines, instead of looking for one, also fails when the notice is repeated.
    EXPECT_EQ(said, GetParam().said ? 1 : 0);
}

// The rows cover an underscore, a hyphen and upper case in the tag; Italian has no texts, so it
// gets the English prompt and the notice.
INSTANTIATE_TEST_SUITE_P(
    Table, E2eLanguage,
    testing::Values(LanguageCase{"GermanWithRegion", "de_DE", "Berühre die 3 Kreise", false},
                    LanguageCase{"BrazilianPortuguese", "pt-BR", "Toque todos os 3", false},
                    LanguageCase{"UpperCaseSpanish", "ES", "Presiona los 3", false},
                    LanguageCase{"Italian", "it", "Touch all 3 circles", true}),
    [](const testing::TestParamInfo<LanguageCase>& entry) { return entry.param.name; });

} // namespace
