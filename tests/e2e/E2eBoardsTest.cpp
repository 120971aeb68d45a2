#include "E2eApp.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/BuildSettings.h"
#include "game/Text.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// A game of `points` in the current mode, to its game-over screen.
void playGame(E2eApp& app, int32_t points) {
    ASSERT_EQ(app.scorePoints(points), points);
    ASSERT_TRUE(app.endGame());
    app.frames(2);
}

const std::string& boardText(E2eApp& app) { return app.game().screens().board().text().text(); }

class E2eBoards : public testing::TestWithParam<const char*> {};

// Without a game service both panels show what the game keeps itself, in the player's language,
// and close by a touch outside them or by their button again.
TEST_P(E2eBoards, WithoutAServiceTheButtonsShowTheLocalTablesAndTheAchievements) {
    TempFolder data;
    platform::HostOptions options = E2eApp::optionsFor(data.path());
    options.language = GetParam();
    E2eApp app(options);
    const Text t(GetParam());
    app.frames(2);
    Game& game = app.game();
    playGame(app, 20);
    EXPECT_EQ(std::string(game.unlockNotice()), t.unlockedNotice + "20" + t.pointsIn + t.easyMode);
    EXPECT_TRUE(game.screens().notice().visible());

    app.press(E2eApp::LEADERBOARD);
    ASSERT_TRUE(game.screens().board().visible());
    EXPECT_THAT(boardText(app), AllOf(HasSubstr(t.leaderboardTitle), HasSubstr(t.easyMode + "\n"),
                                      HasSubstr(": 20"), HasSubstr(t.normalMode + "\n" + t.noGamesYet)));
    EXPECT_FALSE(game.screens().status().node().visible());
    app.waitOutRestart();
    app.tap(30, CTX::ctx().height() - 30); // outside: closes the panel and starts no game
    EXPECT_FALSE(game.screens().board().visible());
    EXPECT_EQ(game.time(), 0);

    app.press(E2eApp::ACHIEVEMENTS);
    ASSERT_TRUE(game.screens().board().visible());
    EXPECT_THAT(boardText(app),
                AllOf(HasSubstr(t.achievementsTitle),
                      HasSubstr("20" + t.pointsIn + t.easyMode + "\n" + t.achievementReached),
                      HasSubstr("250" + t.pointsIn + t.easyMode + "\n" + t.achievementLocked)));
    app.press(game.screens().board().text()); // a touch on the panel keeps it
    EXPECT_TRUE(game.screens().board().visible());
    app.press(E2eApp::ACHIEVEMENTS);
    EXPECT_FALSE(game.screens().board().visible());
    EXPECT_TRUE(game.screens().status().node().visible());
}

INSTANTIATE_TEST_SUITE_P(Languages, E2eBoards, testing::Values("en", "de", "es", "pt", "fr"));

// Opening a panel pauses a running game; the other button switches panels.
TEST(E2eBoardsPlay, APanelOpenedDuringAGamePausesItAndTheOtherButtonSwitches) {
    TempFolder data;
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    ASSERT_TRUE(app.scorePoint());
    app.press(E2eApp::LEADERBOARD);
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(game.boardPanel(), Game::BoardPanelKind::Leaderboard);
    app.press(E2eApp::ACHIEVEMENTS);
    EXPECT_EQ(game.boardPanel(), Game::BoardPanelKind::Achievements);
    const double time = game.time();
    app.frames(5);
    EXPECT_EQ(game.time(), time);
}

// With the simulated Play Games, the panels show its board of today, the player's rank among the
// rivals, and the achievements it holds, drawn in the game instead of written to the output.
TEST(E2eBoardsService, WithASimulatedServiceThePanelsShowItsBoardAndAchievements) {
    TempFolder data;
    std::ofstream(data.path() / "simulated-play-games.json")
        << R"({"achievements": [")" << BuildSettings::ACH_50_POINTS << R"("]})";
    platform::HostOptions options = E2eApp::optionsFor(data.path());
    options.services = platform::SimulatedServices::Android;
    options.platform = platform::SimulatedPlatform::Android;
    E2eApp app(options);
    app.frames(10);
    playGame(app, 6);
    app.frames(10);

    app.press(E2eApp::LEADERBOARD);
    app.frames(10);
    EXPECT_THAT(boardText(app),
                AllOf(HasSubstr("Easy\n\nToday's Global\nHighscores\n1 "), HasSubstr(" You 6")));
    app.press(E2eApp::ACHIEVEMENTS);
    app.frames(10);
    EXPECT_THAT(boardText(app),
                AllOf(HasSubstr("50 points in Easy\nUnlocked"), HasSubstr("20 points in Easy\nLocked")));
    for (const std::string& line : app.output().lines()) {
        EXPECT_THAT(line, Not(HasSubstr("screen"))) << "a service screen went to the output";
    }
}

} // namespace
