#include "E2eApp.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct QuickTap {
    const char* name;
    Uint32 down;
    Uint32 up;
};

class E2eQuickTap : public testing::TestWithParam<QuickTap> {};

void push(E2eApp& app, Uint32 type, double x, double y) {
    if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
        app.pushFinger(type, E2eApp::SPARE_FINGER, x, y);
        return;
    }
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Sint32>(x);
    event.button.y = static_cast<Sint32>(y);
    event.button.windowID = app.host().windowId();
    SDL_PushEvent(&event);
}

// A press and release that both wait in SDL's queue before a frame: that frame sees the touch
// down (and the pause button runs), the next sees it ended, and no other frame sees it.
TEST_P(E2eQuickTap, APressAndReleaseBetweenTwoFramesIsSeenByExactlyOneFrame) {
    TempFolder data;
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    ASSERT_TRUE(app.scorePoint());
    // Whether each frame saw a touch down.
    std::vector<bool> touched;
    app.stage().enterFrame.add([&touched] { touched.push_back(CTX::ctx().input().isTouched()); });

    const QuadElement& pause = game.screens().bar().button(E2eApp::PAUSE);
    const double x = pause.gx() + pause.scaledWidth() / 2 + CTX::ctx().width() / 2.0;
    const double y = CTX::ctx().height() / 2.0 - (pause.gy() + pause.scaledHeight() / 2);
    push(app, GetParam().down, x, y);
    push(app, GetParam().up, x, y);
    app.frames(1);
    EXPECT_TRUE(game.isPaused());
    app.frames(3);
    EXPECT_EQ(touched, (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(CTX::ctx().input().touchIdList().empty());
    EXPECT_TRUE(game.isPaused()) << "the tap ran the button once";
}

INSTANTIATE_TEST_SUITE_P(Table, E2eQuickTap,
                         testing::Values(QuickTap{"Finger", SDL_FINGERDOWN, SDL_FINGERUP},
                                         QuickTap{"MouseButton", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}),
                         [](const testing::TestParamInfo<QuickTap>& entry) { return entry.param.name; });

} // namespace
