// The interface of the real game on real GL, compared with reference screenshots
// (golden/GameGolden.h): the game-over screen with the local and today's global high scores, the
// rate panel, the credits panel and a locked mode, in the five languages and on a small phone.
// Frames are 33 ms apart; dates are local dates, here in UTC.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "game/screens/ScreenLayout.h"
#include "golden/GameGolden.h"

namespace {

using golden::GameGolden;
using golden::GamePlan;

// A stored Easy record of that many points, created at that time (milliseconds since the epoch).
std::string record(int32_t points, double createdAt) {
    std::string times;
    for (int32_t i = 0; i < points; ++i) times += (i > 0 ? "," : "") + std::to_string(20000 - 100 * i);
    return R"({"prevDeltaTime":100,"remainingTimeList":[)" + times + R"(],"totalTimeList":[)" + times +
           R"(],"creationTimeStamp":)" + std::to_string(static_cast<int64_t>(createdAt)) + R"(,"level":0})";
}

// Two earlier Easy games, of 2 November and 30 October 2023; the sound is off.
std::string twoEarlierGames() {
    return R"({"settings":{"isSoundOn":false,"showRating":true,"maxDifficultyMode":0},)"
           R"("highScores":{"scoretables":[[)" +
           record(31, 1698926400000) + "," + record(9, 1698667200000) + "],[],[]]}}";
}

// A stage pixel from the screen centre in pixels, y up.
std::string at(const GamePlan& plan, double x, double y) {
    return std::to_string(std::lround(plan.width / 2.0 + x)) + " " +
           std::to_string(std::lround(plan.height / 2.0 - y));
}
// A finger down in one frame and up in the next.
GamePlan& tap(GamePlan& plan, int64_t frame, double x, double y) {
    const std::string where = at(plan, x, y);
    return plan.line(std::to_string(frame) + " touch-begin 9 " + where)
        .line(std::to_string(frame + 1) + " touch-end 9 " + where);
}

// Points scored from frame 5 on, two frames apart; then the remaining time, time bonuses and
// all, runs out in one frame of a minute, and the game-over screen shows a few frames later with
// the restart wait.
GamePlan gameOver(int32_t points, const std::string& language = "en") {
    GamePlan plan;
    plan.language = language;
    const int64_t last = 5 + 2 * (points - 1);
    plan.holdEvery(5, points, 2).line(std::to_string(last + 3) + " advance 60000").run(last + 30);
    return plan;
}

class ScreensGolden : public GameGolden {
protected:
    ScreensGolden() {
        const char* zone = std::getenv("TZ");
        if (zone != nullptr) _zone = zone;
        _hadZone = zone != nullptr;
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    ~ScreensGolden() override {
        if (_hadZone) {
            setenv("TZ", _zone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // The third game of the table, with today's global scores from the simulated service.
    void expectGameOver(const std::string& name, const std::string& language) {
        GamePlan plan = gameOver(12, language);
        plan.withServices(platform::SimulatedServices::Android);
        plan.stored(twoEarlierGames());
        const auto facts = expectGame(name, plan);
        EXPECT_EQ(facts.score, 12);
        EXPECT_EQ(facts.time, 0);
    }
    // A game of 21 points offers the rating.
    void expectRatePanel(const std::string& name, GamePlan plan) {
        const auto facts = expectGame(name, plan);
        EXPECT_EQ(facts.score, 21);
        EXPECT_EQ(facts.time, 0);
    }

private:
    std::string _zone;
    bool _hadZone = false;
};

TEST_F(ScreensGolden, GameOverWithTheLocalAndTodaysGlobalHighScores) {
    expectGameOver("screens-game-over", "en");
}

TEST_F(ScreensGolden, TheRatePanelAfterAGoodGame) { expectRatePanel("screens-rate-panel", gameOver(21)); }

class ScreensGoldenByLanguage : public ScreensGolden, public testing::WithParamInterface<const char*> {};

TEST_P(ScreensGoldenByLanguage, TheGameOverScreenAndTheRatePanel) {
    const std::string language = GetParam();
    expectGameOver("screens-game-over-" + language, language);
    expectRatePanel("screens-rate-panel-" + language, gameOver(21, language));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensGoldenByLanguage, testing::Values("de", "es", "pt", "fr"));

TEST_F(ScreensGolden, TheRatePanelFitsASmallPhone) {
    GamePlan plan = gameOver(21);
    plan.withSize(360, 640);
    expectRatePanel("screens-rate-panel-360x640", plan);
}

// The credits button, the first of the bar, 2/5 of the width left of the centre.
TEST_F(ScreensGolden, TheCreditsPanel) {
    GamePlan plan;
    tap(plan, 5, -288, 600).run(20);
    expectGame("screens-credits", plan);
}

// The next button of the selector, w/3 right of the centre, 8 below the selector's line at the foot.
TEST_F(ScreensGolden, ALockedNormalMode) {
    GamePlan plan;
    tap(plan, 5, 240, ScreenLayout::of(720, 1280).selectorY() - 8).holdEvery(30, 1, 0).run(32);
    const auto facts = expectGame("screens-locked-normal", plan);
    EXPECT_EQ(facts.score, 0);
    EXPECT_EQ(facts.time, 20000);
}

} // namespace
