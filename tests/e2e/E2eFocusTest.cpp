#include "E2eApp.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct FocusChange {
    const char* name;
    Uint8 away;
    Uint8 back;
};

class E2eFocus : public testing::TestWithParam<FocusChange> {};

// Mean brightness (red, green and blue added, 0 to 765) of a region of the picture.
double brightness(const platform::Bitmap& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    double sum = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint32_t p = picture.pixel(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    }
    return sum / ((x1 - x0) * (y1 - y0));
}

// A running game that loses the window's focus or is minimised comes back paused, showing its
// dimmed last picture with the play icon meanwhile, and runs on only from the play button.
TEST_P(E2eFocus, ARunningGameComesBackPausedAfterShowingItsDimmedPicture) {
    TempFolder data;
    E2eApp app(E2eApp::optionsFor(data.path()), true);
    app.frames(2);
    Game& game = app.game();
    ASSERT_TRUE(app.scorePoint());
    app.frames(1);
    const platform::Bitmap running = app.lastFrame();
    const int32_t w = running.width();
    const int32_t h = running.height();

    app.pushWindow(GetParam().away);
    app.frames(3);
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(app.stage().frameRate(), Main::INACTIVE_FRAME_RATE);
    const platform::Bitmap& still = app.lastFrame();
    // Around a live circle (the lower left one, away from the texts and the icon): dimmed, not
    // black.
    const PushPoint& circle = game.pushpoints()[Game::FIRST_LIVE + 2];
    const int32_t x = static_cast<int32_t>(w / 2.0 + circle.x);
    const int32_t y = static_cast<int32_t>(h / 2.0 - circle.y);
    const int32_t r = static_cast<int32_t>(game.pointSize() / 2);
    const auto field = [&](const platform::Bitmap& picture) {
        return brightness(picture, x - r, y - r, x + r, y + r);
    };
    const double fieldBefore = field(running);
    const double fieldStill = field(still);
    EXPECT_GT(fieldStill, 0.15 * fieldBefore);
    EXPECT_LT(fieldStill, 0.6 * fieldBefore);
    EXPECT_TRUE(game.screens().paused().visible());
    const QuadElement& play = game.screens().paused().playButton();
    const int32_t cx = static_cast<int32_t>(w / 2.0 + play.gx() + play.scaledWidth() / 2);
    const int32_t cy = static_cast<int32_t>(h / 2.0 - (play.gy() + play.scaledHeight() / 2));
    EXPECT_GT(brightness(still, cx - 10, cy - 10, cx + 10, cy + 10),
              3 * brightness(running, cx - 10, cy - 10, cx + 10, cy + 10) + 30)
        << "no play icon at the centre";

    const double time = game.time();
    app.pushWindow(GetParam().back);
    app.frames(10);
    EXPECT_EQ(app.stage().frameRate(), Main::ACTIVE_FRAME_RATE);
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(game.time(), time);

    app.press(game.screens().paused().playButton());
    EXPECT_FALSE(game.isPaused());
    app.frames(3);
    EXPECT_LT(game.time(), time);
    EXPECT_FALSE(game.screens().paused().visible());
    EXPECT_GT(field(app.lastFrame()), 0.8 * fieldBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, E2eFocus,
    testing::Values(FocusChange{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                    FocusChange{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}),
    [](const testing::TestParamInfo<FocusChange>& entry) { return entry.param.name; });

// Before the first point nothing pauses: the picture is held while away, and the game waits on.
TEST(E2eFocusWaiting, AWaitingGameWaitsOnAfterItsReturn) {
    TempFolder data;
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    app.pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    app.frames(2);
    EXPECT_FALSE(game.isPaused());
    EXPECT_TRUE(game.screens().paused().visible());
    app.pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.frames(2);
    EXPECT_FALSE(game.screens().paused().visible());
    EXPECT_EQ(game.time(), 20000);
    ASSERT_TRUE(app.scorePoint());
}

} // namespace
