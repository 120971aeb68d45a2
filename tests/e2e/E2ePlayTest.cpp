/*
 * Plays whole games through SDL events, from the waiting screen to game over and the restart. The
 * first test follows one game through scoring, the time bonus, a fourth finger, a pause and the
 * high scores; the second unlocks the next difficulty with a long autopilot game. Their steps
 * build on each other: scores add up, and a new game can start only after the restart wait.
 */
#include "E2eApp.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace {

class E2ePlay : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each begins with an empty store, and the
    // folder outlives the E2eApp that the test body creates.
    TempFolder data;
};

TEST_F(E2ePlay, AGameFromTheFirstPointToTheGameOverScreenAndTheRestart) {
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    EXPECT_THAT(app.statusText(), HasSubstr("Touch all 3 circles"));

    ASSERT_TRUE(app.scorePoint());
    app.frames(3);
    EXPECT_LT(game.time(), 20000); // the countdown runs from the first point
    // One point before and eight here make nine, so the next one is the tenth, which brings the
    // bonus.
    ASSERT_EQ(app.scorePoints(8), 8);
    const double beforeTenth = game.time();
    ASSERT_TRUE(app.scorePoint());
    // The two frames of scorePoint() cost up to 66 ms of the 5000 gained, leaving a gain of about
    // 4934; the bound of 4000 leaves room for that.
    EXPECT_GT(game.time(), beforeTenth + 4000); // Easy's time bonus of five seconds

    app.autopilot().landOnLiveCircles(game);
    // Pushed after the autopilot's three fingers and before the same frame, so this finger is the
    // youngest of four when the game looks at them.
    app.pushFinger(SDL_FINGERDOWN, E2eApp::SPARE_FINGER, 40, 900);
    app.frames(1);
    EXPECT_THAT(app.statusText(), HasSubstr("Only 3 fingers allowed!"));
    EXPECT_EQ(game.score(), 11); // the three oldest fingers count
    app.autopilot().lift();
    app.pushFinger(SDL_FINGERUP, E2eApp::SPARE_FINGER, 40, 900);
    app.frames(1);

    app.press(E2eApp::PAUSE);
    ASSERT_TRUE(game.isPaused());
    const double pausedAt = game.time();
    app.frames(10);
    EXPECT_EQ(game.time(), pausedAt);
    app.press(E2eApp::PAUSE);
    EXPECT_FALSE(game.isPaused());
    app.frames(3);
    EXPECT_LT(game.time(), pausedAt);

    ASSERT_TRUE(app.endGame());
    app.frames(2);
    EXPECT_EQ(game.score(), 11);
    // Places count from 0, so this is the best score in the table.
    EXPECT_EQ(game.lastHighScorePlace(), 0);
    EXPECT_THAT(app.statusText(), HasSubstr("Game Over"));
    EXPECT_THAT(app.statusText(), HasSubstr("Your High Scores"));
    EXPECT_THAT(app.statusText(), HasSubstr(": 11<-")); // this game's record, marked

    app.tap(60, 450); // too early: the restart wait is not over
    EXPECT_EQ(game.time(), 0);
    app.waitOutRestart();
    app.tap(60, 450);
    EXPECT_EQ(game.score(), 0);
    // The countdown is full again and stands still until the first point of the new game.
    EXPECT_EQ(game.time(), 20000);
}

TEST_F(E2ePlay, NormalIsLockedOnAFirstStartAndAnAutopilotGameOf250PointsInEasyOpensIt) {
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    app.press(game.screens().selector().nextButton());
    EXPECT_TRUE(game.difficultyLevelIsLocked());
    app.frames(1);
    EXPECT_THAT(app.statusText(), HasSubstr("Locked"));
    // Back to Easy, because the 250 points have to be made there.
    app.press(game.screens().selector().prevButton());
    ASSERT_FALSE(game.difficultyLevelIsLocked());

    // The autopilot on its own: a point every second frame up to 250, then the countdown runs out.
    Autopilot autopilot(app.fingerSink(), Autopilot::Pace{0, 250});
    // A point every second frame needs about 500 frames, so the limit of 2000 ends the loop only
    // if scoring stalls.
    for (int32_t frame = 0; frame < 2000 && game.score() < 250; ++frame) {
        // The touches must be in SDL's queue before the frame that is to read them.
        autopilot.beforeFrame(game);
        app.frames(1);
    }
    autopilot.beforeFrame(game);
    ASSERT_EQ(game.score(), 250);
    ASSERT_TRUE(app.endGame());
    // Difficulties count from 0: Easy is 0 and Normal, now open, is 1.
    EXPECT_EQ(game.maxDifficultyMode(), 1);
    app.waitOutRestart();
    app.tap(60, 450);
    app.frames(10);
    app.press(game.screens().selector().nextButton());
    EXPECT_EQ(game.currentDifficultyIndex(), 1);
    EXPECT_FALSE(game.difficultyLevelIsLocked());
    ASSERT_TRUE(app.scorePoint()); // Normal plays
}

} // namespace
