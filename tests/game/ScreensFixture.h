/*
 * Runs the real screens over a fake game, on an engine that a test host drives frame by frame. A
 * test changes the fake's public fields, calls tick or one of the touch helpers, and then reads
 * the nodes, the hit flag or the list of recorded actions. Each tick reaches frame() through the
 * render callback, so state set between ticks shows from the next frame on. Screen points have
 * their origin at the top left with y down, while node places count from the screen's centre with
 * y up; press converts between them.
 */
#pragma once

#include "engine/TestHost.h"
#include "game/EmbeddedTexture.h"
#include "game/Text.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenGame.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/resources/CTXTexture.h"
#include "util/Assets.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// The game as the screens see it: plain state, and a record of the actions run on it.
class FakeScreenGame : public ScreenGame {
public:
    // Times are in milliseconds: 20000 is shown as 20.00 seconds. With no points yet, the defaults
    // describe a game that waits for its first touch.
    double time = 20000;
    int32_t points = 0;
    double bonus = 5000;
    bool locked = false;
    bool paused = false;
    bool inBackground = false;
    bool soundOn = true;
    double timeout = 0;
    double flash = 0;
    // A zero-based index into the table; -1 means that no line is marked.
    int32_t place = -1;
    std::vector<HighScore> table;
    std::string global;
    bool mediaShown = false;
    bool rateShown = false;
    std::string board;
    std::string notice;
    std::vector<std::string> actions;

    double remainingTime() const override { return time; }
    int32_t score() const override { return points; }
    double timeBonus() const override { return bonus; }
    bool isModeLocked() const override { return locked; }
    bool isPaused() const override { return paused; }
    bool isInBackground() const override { return inBackground; }
    bool isSoundOn() const override { return soundOn; }
    double restartTimeout() const override { return timeout; }
    double flashFactor() const override { return flash; }
    int32_t lastHighScorePlace() const override { return place; }
    std::size_t highScoreCount() const override { return table.size(); }
    // An index past the end throws instead of reading outside the table.
    HighScore highScore(std::size_t k) const override { return table.at(k); }
    // The view points into the field, so it holds only until a test assigns a new text.
    std::string_view globalScores() const override { return global; }
    bool isMediaPanelVisible() const override { return mediaShown; }
    bool isRatePanelVisible() const override { return rateShown; }
    std::string_view boardPanelText() const override { return board; }
    std::string_view unlockNotice() const override { return notice; }

    // Actions are recorded and change nothing: after toggleMedia, mediaShown is as before. A test
    // sets the state itself.
    void togglePause() override { act("togglePause"); }
    void toggleMedia() override { act("toggleMedia"); }
    void toggleSound() override { act("toggleSound"); }
    void showLeaderboard() override { act("showLeaderboard"); }
    void showAchievements() override { act("showAchievements"); }
    void closeBoardPanel() override { act("closeBoardPanel"); }
    void followTwitter() override { act("followTwitter"); }
    void followGPlus() override { act("followGPlus"); }
    void onSFXLinkClick() override { act("onSFXLinkClick"); }
    void onRateYes() override { act("onRateYes"); }
    void onRateLater() override { act("onRateLater"); }
    void onRateNo() override { act("onRateNo"); }
    void nextDifficulty() override { act("nextDifficulty"); }
    void prevDifficulty() override { act("prevDifficulty"); }

private:
    void act(const char* name) { actions.emplace_back(name); }
};

// The screens on the recording GPU, in the game's font and camera, over a fake game; every frame
// runs them in the game's order: the status text set, drawn, a new touch dispatched, the tree
// drawn.
class ScreensFixture : public testing::Test {
protected:
    explicit ScreensFixture(int32_t width = 720, int32_t height = 1280, const char* language = "en")
        : host(TestHost::optionsOfSize(width, height)), t(language), camera(width, height) {
        host.startEngine();
        // A separate void function because gtest's ASSERT macros return from the function they
        // stand in, which a constructor does not allow.
        loadFont();
        for (auto& icon : icons) {
            platform::Bitmap pixels(16, 16);
            icon.uploadBitmapData(pixels, true);
        }
        screens = std::make_unique<GameScreens>(game, iconSet(), font, t, "Easy");
        // Registered last, since frame() uses the screens, which must exist by then. The callback
        // holds this, so the fixture has to stay where it was built.
        CTX::ctx().addRenderCallback([this] { frame(); });
    }
    ~ScreensFixture() override {
        // The screens go first, while the shared shaders and the context they were built on still
        // exist. The two resets after it clear state that would otherwise outlast this fixture and
        // reach the next test.
        screens.reset();
        QuadElement::resetSharedShadersForTests();
        CTX::resetForTests();
    }

    void loadFont() {
        const auto descriptor = Assets::findText("font/dejavu-sans.fnt");
        ASSERT_TRUE(descriptor);
        EmbeddedTexture::upload(fontPage, "font/dejavu-sans_0.lxt");
        font.load(&fontPage, *descriptor);
    }

    ScreenIcons iconSet() {
        // The order matters to the tests: 1 and 2 are the sound button's icons for on and off, 3
        // and 4 the pause button's for running and paused.
        return {&icons[0], &icons[1], &icons[2], &icons[3], &icons[4], &icons[5],
                &icons[6], &icons[7], &icons[8], &icons[9], &icons[10]};
    }

    void frame() {
        // Read anew each frame, so that a resize delivered between ticks reaches the camera before
        // anything is searched or drawn.
        camera.viewportWidth = CTX::ctx().width();
        camera.viewportHeight = CTX::ctx().height();
        camera.update();
        if (game.time > 0) {
            screens->showRunningText();
        } else {
            screens->showGameOverText();
        }
        screens->drawStatusText(camera);
        const InputState& input = CTX::ctx().input();
        // Only the change from no touch to touch counts, so a second finger landing beside a held
        // one runs nothing and leaves hit as it was. The search comes before the tree is drawn: it
        // sees the previous frame's places, and a flash it starts is already eased once by this
        // frame's draw.
        if (input.isTouched() && !input.wasTouched()) hit = screens->runButtonUnderTouch(camera);
        screens->drawInterfaceTree(camera);
    }
    void tick(int64_t ms = 33) { host.tick(ms); }
    // A finger lands at a point of the screen (origin top-left, y down) and stays; one frame.
    void touchAt(double x, double y, int32_t id = 1) {
        host.stage().deliverTouchBegin({id, x, y});
        tick();
    }
    void lift(int32_t id = 1) {
        host.stage().deliverTouchEnd({id, 0, 0});
        tick();
    }
    // Touches the middle of a node as the last frame drew it, and lifts the finger again.
    void press(const QuadElement& node, int32_t id = 1) {
        // From centre-based, y up to top-left, y down: on a 720 x 1280 screen a node centred at
        // (0, 600) is touched at (360, 40).
        const double x = node.gx() + node.scaledWidth() / 2 + CTX::ctx().width() / 2.0;
        const double y = CTX::ctx().height() / 2.0 - (node.gy() + node.scaledHeight() / 2);
        touchAt(x, y, id);
        // Without the lift the next press would not count as a touch that begins. A press
        // therefore takes two frames.
        lift(id);
    }

    TestHost host;
    // Whether the last touch that began hit a button with an action.
    bool hit = false;
    Text t;
    OrthographicCamera camera;
    CTXTexture fontPage;
    BitmapFont font;
    std::array<CTXTexture, 11> icons;
    FakeScreenGame game;
    std::unique_ptr<GameScreens> screens;
};
