#pragma once

#include "engine/TestHost.h"
#include "game/Text.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenGame.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/BitmapDecoder.h"
#include "platform/AdExtension.h"
#include "util/Assets.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// The game as the screens see it: plain state, and a record of the actions run on it. Pause
// follows the game's rule: only a running game pauses.
class FakeScreenGame : public ScreenGame {
public:
    double time = 20000;
    int32_t points = 0;
    double bonus = 5000;
    bool locked = false;
    bool paused = false;
    bool soundOn = true;
    double timeout = 0;
    double flash = 0;
    int32_t place = -1;
    std::vector<HighScore> table;
    std::string global;
    std::vector<std::string> actions;

    double remainingTime() const override { return time; }
    int32_t score() const override { return points; }
    double timeBonus() const override { return bonus; }
    bool isModeLocked() const override { return locked; }
    bool isPaused() const override { return paused; }
    bool isSoundOn() const override { return soundOn; }
    double restartTimeout() const override { return timeout; }
    double flashFactor() const override { return flash; }
    int32_t lastHighScorePlace() const override { return place; }
    std::size_t highScoreCount() const override { return table.size(); }
    HighScore highScore(std::size_t k) const override { return table.at(k); }
    std::string_view globalScores() const override { return global; }

    void togglePause() override {
        actions.push_back("togglePause");
        if (points > 0 && time > 0) paused = !paused;
    }
    void toggleSound() override {
        actions.push_back("toggleSound");
        soundOn = !soundOn;
    }
    void showLeaderboard() override { actions.push_back("showLeaderboard"); }
    void showAchievements() override { actions.push_back("showAchievements"); }
    void nextDifficulty() override { actions.push_back("nextDifficulty"); }
    void prevDifficulty() override { actions.push_back("prevDifficulty"); }
    void stopOfferingRating() override { actions.push_back("stopOfferingRating"); }
    void offerRatingLater() override { actions.push_back("offerRatingLater"); }
    void init() override { actions.push_back("init"); }
};

// Keeps the banner's visibility changes.
class RecordingAds : public platform::AdExtension {
public:
    std::vector<bool> visibility;

    bool isSupported() const override { return true; }
    void init(const std::string&, const std::string&) override {}
    void showBanner(platform::BannerHorizontal, platform::BannerVertical) override {}
    void setBannerVisible(bool visible) override { visibility.push_back(visible); }
};

// The screens on the recording GPU, in the game's font and camera, over a fake game; every frame
// runs them as the game's frame does: status text after the rules, then drawing and dispatch.
class ScreensFixture : public testing::Test {
protected:
    explicit ScreensFixture(int32_t width = 720, int32_t height = 1280, const char* language = "en")
        : host(TestHost::optionsOfSize(width, height)), t(language), camera(width, height) {
        CTX::resetForTests();
        CTX::init(host.platform());
        host.provideGpu();
        loadFont();
        for (auto& icon : icons) {
            platform::Bitmap pixels(16, 16);
            icon.uploadBitmapData(pixels, true);
        }
        screens = std::make_unique<GameScreens>(game, iconSet(), font, t,
                                                GameScreens::Services{host.links, ads, [this] { return adReceived; }},
                                                "Easy");
        CTX::ctx().addRenderCallback([this] { frame(); });
    }
    ~ScreensFixture() override {
        screens.reset();
        QuadElement::resetSharedShadersForTests();
        CTX::resetForTests();
    }

    void loadFont() {
        const auto page = Assets::find("font/dejavu-sans_0.png");
        const auto descriptor = Assets::findText("font/dejavu-sans.fnt");
        ASSERT_TRUE(page && descriptor);
        platform::Bitmap pixels = platform::BitmapDecoder::decode(*page);
        fontPage.uploadBitmapData(pixels, true);
        font.load(&fontPage, *descriptor);
    }

    ScreenIcons iconSet() {
        return {&icons[0], &icons[1], &icons[2], &icons[3], &icons[4], &icons[5],
                &icons[6], &icons[7], &icons[8], &icons[9], &icons[10]};
    }

    void frame() {
        camera.viewportWidth = CTX::ctx().width();
        camera.viewportHeight = CTX::ctx().height();
        camera.update();
        screens->updateStatusText();
        screens->drawAndDispatch(camera, restartWanted);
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
        const double x = node.gx() + node.scaledWidth() / 2 + CTX::ctx().width() / 2.0;
        const double y = CTX::ctx().height() / 2.0 - (node.gy() + node.scaledHeight() / 2);
        touchAt(x, y, id);
        lift(id);
    }

    TestHost host;
    RecordingAds ads;
    bool adReceived = false;
    bool restartWanted = false;
    Text t;
    OrthographicCamera camera;
    CTXTexture fontPage;
    BitmapFont font;
    std::array<CTXTexture, 11> icons;
    FakeScreenGame game;
    std::unique_ptr<GameScreens> screens;
};
