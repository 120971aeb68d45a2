// The status text: every case of its table, the high-score list at its end, and where it stands.
#include "game/ScreensFixture.h"
#include "game/screens/HighScoreText.h"
#include "game/screens/StatusText.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

// Milliseconds since 1970 in UTC. The hours of the other two are picked so that a zone 14 hours
// ahead moves them to the next day, while one 10 hours behind does not.
constexpr double MARCH_5_2026_NOON_UTC = 1772712000000;
constexpr double DEC_24_2026_11H_UTC = 1798110000000;
constexpr double NOV_30_2025_23H30_UTC = 1764545400000;

// Local time is the process's time zone; a POSIX zone string needs no zone database.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // getenv's pointer may become invalid once setenv runs, so the old value is copied into a
        // string first.
        const char* old = std::getenv("TZ");
        _had = old != nullptr;
        if (_had) _old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~TimeZone() {
        // A variable that was not set is removed again, because an empty TZ is not the same as
        // none.
        if (_had) {
            setenv("TZ", _old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool _had = false;
    std::string _old;
};

class StatusTextTest : public ScreensFixture {
protected:
    // Builds a status text of its own for each call, so the result depends only on the fake game
    // and the given finger count, with no frame run and nothing left over from an earlier case.
    std::string runningText(std::size_t touches = 0) {
        StatusText status(font, t, screens->layout());
        status.showRunning(game, touches);
        return status.text();
    }
    std::string gameOverText(bool ratePanelVisible = false) {
        StatusText status(font, t, screens->layout());
        status.showGameOver(game, ratePanelVisible);
        return status.text();
    }

    // Set after the base fixture is built and restored before it is torn down, so the dates in the
    // expected lists do not depend on the machine's zone.
    TimeZone utc{"UTC0"};
};

// What follows the tip when the table holds one score. The line has no arrows because place stays
// at -1.
const std::string LIST = "\n\nYour High Scores\n2026-3-5: 12\n\nToday's Global\nHighscores\n1 Ana 90";

TEST_F(StatusTextTest, WhileTimeIsLeft) {
    struct Case {
        const char* name;
        double time;
        int32_t score;
        bool locked;
        std::size_t touches;
        const char* expected;
    };
    // Times are rounded to hundredths of a second: 12345.6 ms gives 12.35, 999 gives 1.00 and 4
    // gives 0.00 although the game still runs. A score of 0 means waiting and shows the time
    // bonus; a locked mode wins over the finger hint, which needs more than three fingers.
    const Case cases[] = {
        {"locked mode", 20000, 0, true, 0, "Locked"},
        {"locked mode, four fingers", 20000, 0, true, 4, "Locked"},
        {"waiting", 20000, 0, false, 0, "Time left: 20.00\nTimebonus: 5.00\nTouch all 3 circles\nto start!"},
        {"waiting, four fingers", 20000, 0, false, 4,
         "Time left: 20.00\nTimebonus: 5.00\nOnly 3 fingers allowed!"},
        {"running", 12345.6, 7, false, 0, "Time left: 12.35\nScore: 7\n  "},
        {"running, three fingers", 999, 7, false, 3, "Time left: 1.00\nScore: 7\n  "},
        {"running, five fingers", 4, 7, false, 5, "Time left: 0.00\nScore: 7\nOnly 3 fingers allowed!"},
    };
    for (const Case& c : cases) {
        game.time = c.time;
        game.points = c.score;
        game.locked = c.locked;
        EXPECT_EQ(runningText(c.touches), c.expected) << c.name;
    }
}

TEST_F(StatusTextTest, AfterGameOver) {
    game.table = {{MARCH_5_2026_NOON_UTC, 12}};
    game.global = "Today's Global\nHighscores\n1 Ana 90";
    game.time = 0;
    const std::string tipped = "\n\n" + t.tip;
    const std::string over12 = "Game Over\n\nScore: 12\n\n";
    struct Case {
        const char* name;
        int32_t score;
        double timeout;
        bool ratePanel;
        std::string expected;
    };
    // The wait is rounded to whole seconds: 4967 ms gives 5, 1500 gives 2 and 499 gives 0, which
    // is still a wait; only 0 ms invites a restart. The tip goes away at 50 points, and a visible
    // rate panel removes both score lists.
    const Case cases[] = {
        {"the frame the time ran out", 12, 4967, false, over12 + "Please wait: 5" + tipped + LIST},
        {"rounded to the nearest second", 12, 1500, false, over12 + "Please wait: 2" + tipped + LIST},
        {"the last half second", 12, 499, false, over12 + "Please wait: 0" + tipped + LIST},
        {"restart allowed", 12, 0, false, over12 + "Touch Screen to restart" + tipped + LIST},
        {"rate panel shown", 21, 0, true, "Game Over\n\nScore: 21\n\nTouch Screen to restart" + tipped},
        {"49 points: tip", 49, 0, false, "Game Over\n\nScore: 49\n\nTouch Screen to restart" + tipped + LIST},
        {"50 points: no tip", 50, 0, false, "Game Over\n\nScore: 50\n\nTouch Screen to restart" + LIST},
    };
    for (const Case& c : cases) {
        game.points = c.score;
        game.timeout = c.timeout;
        EXPECT_EQ(gameOverText(c.ratePanel), c.expected) << c.name;
    }
}

TEST_F(StatusTextTest, TheGameSuppliesTheGlobalScoresPartInEachOfItsStates) {
    game.time = 0;
    game.points = 60;
    // Ends in four line breaks because the table is empty: two stand before the player's own list,
    // which adds nothing, and two before the global part. At 60 points there is no tip between
    // them.
    const std::string head = "Game Over\n\nScore: 60\n\nTouch Screen to restart\n\n\n\n";
    for (const std::string& global :
         {t.requestingGlobalHighscores, t.noGlobalHighscoresAvailable,
          t.todaysGlobalScores + "\n1 Ana 300\n2 Ben 250\n3 Cy 200\n4 Dee 150\n5 Eve 100", std::string()}) {
        game.global = global;
        EXPECT_EQ(gameOverText(), head + global);
    }
}

TEST_F(StatusTextTest, FourFingersFromTheInputStateShowTheFingerHint) {
    // Here the finger count comes from the input state by way of a real frame, not from an
    // argument. The four touches land between two ticks, so one frame sees them together.
    for (int32_t id = 1; id <= 4; ++id) host.stage().deliverTouchBegin({id, 10.0 * id, 700});
    tick();
    EXPECT_EQ(screens->status().text(), "Time left: 20.00\nTimebonus: 5.00\nOnly 3 fingers allowed!");
    // Three fingers are left, which is allowed, so the usual hint returns.
    lift(4);
    EXPECT_EQ(screens->status().text(), "Time left: 20.00\nTimebonus: 5.00\nTouch all 3 circles\nto start!");
}

// While a game runs its top stands 15 pixels below the line w/2 above the centre; before the
// first point and after game over it is centred on the screen. A time bonus swells it.
// Under the countdown bar's glow while a game waits or runs, swelling downward with the flash;
// centred after game over.
TEST_F(StatusTextTest, StandsBelowTheCountdownWhileAGameRunsAndSwellsWithTheFlash) {
    const ScreenLayout layout = ScreenLayout::of(720, 1280);
    const QuadElementBFText& node = screens->status().node();
    tick();
    EXPECT_DOUBLE_EQ(node.top(), layout.statusTop());
    // Half the width to the left of the centre, which keeps the text centred at whatever scale it
    // is drawn.
    EXPECT_DOUBLE_EQ(node.x(), -node.scaledWidth() / 2);
    EXPECT_DOUBLE_EQ(node.scale(), 0.6);
    game.points = 10;
    // A full flash draws the text at 1.5, against 0.6 while waiting without one. The top must not
    // move, so the growth goes downward and has to end above the status area's lower limit.
    game.flash = 1;
    tick();
    EXPECT_EQ(screens->status().text(), "Time left: 20.00\nScore: 10\n  ");
    EXPECT_DOUBLE_EQ(node.scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(node.scaleY(), 1.5);
    EXPECT_DOUBLE_EQ(node.top(), layout.statusTop());
    EXPECT_GE(node.bottom(), layout.statusBottom());
    EXPECT_DOUBLE_EQ(node.x(), -node.scaledWidth() / 2);
    game.time = 0;
    game.flash = 0;
    tick();
    EXPECT_DOUBLE_EQ(node.scaleX(), 1);
    // Centred on the origin: a text 400 high would reach from -200 to 200.
    EXPECT_DOUBLE_EQ(node.y(), -node.scaledHeight() / 2);
}

// The game-over screen with both lists is taller than the space below the countdown would allow
// it centred; it goes down instead of over the bar, and shrinks when even the whole band from the
// bar to the screen's foot is too low for it.
TEST_F(StatusTextTest, ATallGameOverTextStaysBelowTheCountdown) {
    const ScreenLayout layout = ScreenLayout::of(720, 1280);
    game.time = 0;
    game.points = 12;
    game.table = {{MARCH_5_2026_NOON_UTC, 31}, {DEC_24_2026_11H_UTC, 12}, {NOV_30_2025_23H30_UTC, 9}};
    game.global = t.todaysGlobalScores + "\n1 Ana 300\n2 Ben 250\n3 Cy 200\n4 Dee 150\n5 Eve 100\n6 Fay 90";
    tick();
    const QuadElementBFText& node = screens->status().node();
    // Makes sure the case is the intended one: if the text were short enough to stand centred, the
    // checks below would prove nothing about moving it down.
    ASSERT_GT(node.scaledHeight() / 2, layout.statusTop()) << "centred, it would reach over the bar";
    EXPECT_DOUBLE_EQ(node.top(), layout.statusTop());
    EXPECT_DOUBLE_EQ(node.scaleY(), 1);
    // Adds 23 more lines, enough to overfill the band, so the text must now shrink and touch both
    // of its ends.
    for (int32_t i = 7; i < 30; ++i) game.global += "\n" + std::to_string(i) + " Fay 90";
    tick();
    EXPECT_LT(node.scaleY(), 1);
    // Compared with a tolerance because the fitted scale is a quotient, and multiplying the height
    // by it can leave a rounding error.
    EXPECT_NEAR(node.top(), layout.statusTop(), 1e-9);
    EXPECT_NEAR(node.bottom(), -1280 / 2.0 + ScreenLayout::GAP, 1e-9);
}

class FrenchStatusTextTest : public ScreensFixture {
protected:
    FrenchStatusTextTest() : ScreensFixture(720, 1280, "fr") {}
};

// The line for the time left and the hint are translated, but Locked and Timebonus stay the same
// in French. A bonus of 4500 ms shows as 4.50.
TEST_F(FrenchStatusTextTest, LockedModeAndTimeBonusReadInEnglish) {
    game.locked = true;
    tick();
    EXPECT_EQ(screens->status().text(), "Locked");
    game.locked = false;
    game.bonus = 4500;
    tick();
    EXPECT_EQ(screens->status().text(), "Temps: 20.00\nTimebonus: 4.50\nTouche les 3 cercles!");
}

class HighScoreTextTest : public testing::Test {
protected:
    std::string listFor(int32_t place) {
        // Text that is already there shows that the list is appended and does not replace what the
        // caller built so far.
        std::string out = "kept";
        HighScoreText::compileHighScoreText(out, game, "Your High Scores", place);
        return out;
    }
    FakeScreenGame game;
};

TEST_F(HighScoreTextTest, MarksTheLineOfTheGameJustFinished) {
    const TimeZone utc("UTC0");
    game.table = {{MARCH_5_2026_NOON_UTC, 80}, {DEC_24_2026_11H_UTC, 64}, {NOV_30_2025_23H30_UTC, 9}};
    // Place counts from zero, so 1 marks the second line. Months and days carry no leading zero.
    EXPECT_EQ(listFor(1), "keptYour High Scores\n2026-3-5: 80\n->2026-12-24: 64<-\n2025-11-30: 9");
    EXPECT_EQ(listFor(0), "keptYour High Scores\n->2026-3-5: 80<-\n2026-12-24: 64\n2025-11-30: 9");
    EXPECT_EQ(listFor(-1), "keptYour High Scores\n2026-3-5: 80\n2026-12-24: 64\n2025-11-30: 9");
    game.table.clear();
    // An empty table adds nothing, not even the title, although place 0 asks for a mark.
    EXPECT_EQ(listFor(0), "kept");
}

TEST_F(HighScoreTextTest, DatesAreLocalDates) {
    game.table = {{DEC_24_2026_11H_UTC, 5}, {NOV_30_2025_23H30_UTC, 4}};
    {
        // POSIX zones count the other way round: -14 means 14 hours ahead of UTC. 11:00 on 24
        // December becomes 01:00 on the 25th, and 23:30 on 30 November becomes 13:30 on 1
        // December. The block ends the zone before the next one is set.
        const TimeZone kiritimati("LINT-14");
        EXPECT_EQ(listFor(-1), "keptYour High Scores\n2026-12-25: 5\n2025-12-1: 4");
    }
    {
        // Ten hours behind UTC: 01:00 and 13:30, both still on the same day.
        const TimeZone honolulu("HST10");
        EXPECT_EQ(listFor(-1), "keptYour High Scores\n2026-12-24: 5\n2025-11-30: 4");
    }
}

TEST_F(HighScoreTextTest, ABrokenTimeStampShowsNoNumberThatIsNot) {
    // The fallback is the start of 1970 in UTC, which a zone west of it would show as 1969-12-31.
    const TimeZone utc("UTC0");
    game.table = {{std::numeric_limits<double>::quiet_NaN(), 5}};
    EXPECT_EQ(listFor(-1), "keptYour High Scores\n1970-1-1: 5");
}

} // namespace
