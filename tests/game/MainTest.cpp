/*
 * Runs the application's Main on a headless host and checks start-up, the reaction to activation
 * and deactivation, ads, failing frames and the life of the game object. The MainTest cases build
 * the host themselves and construct Main on its platform, so they can set the stage beforehand or
 * add callbacks of their own afterwards. The MainGame cases use GameHarness, which brings its own
 * Main, and measure the game's clock frame by frame. CTX and Main keep static state, which is why
 * the fixture resets it around each test.
 */
#include "game/Main.h"

#include "GameHarness.h"
#include "game/BuildSettings.h"
#include "orvik/CTX.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/sim/SimulatedAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace {

using Op = platform::RecordingGpu::Op;

class MainTest : public testing::Test {
protected:
    MainTest() {
        CTX::resetForTests();
        Main::resetForTests();
    }
    // Members outlive the destructor's body, so CTX lets go of the stage here while the host that
    // owns it still exists.
    ~MainTest() override { CTX::resetForTests(); }

    // A headless host on a 540 × 960 stage; frames tick 33 ms apart while active, 250 ms while not.
    platform::HeadlessHost& startHost(std::string_view script = "", bool simulatedAds = false,
                                      int64_t frames = 0) {
        platform::HostOptions options;
        options.headless = true;
        options.simulatedAds = simulatedAds;
        options.frames = frames;
        host = std::make_unique<platform::HeadlessHost>(
            options, platform::InputScript::parse(script), debugOutput,
            [] { return std::make_unique<platform::RecordingGpu>(); });
        return *host;
    }
    platform::Stage& stage() { return host->core().stage(); }
    const platform::RecordingGpu& gpu() {
        return static_cast<const platform::RecordingGpu&>(*CTX::gpuContext());
    }

    // Declared before the host, which is handed it on construction, so that it is destroyed after
    // the host.
    platform::RecordingDebugOutput debugOutput;
    std::unique_ptr<platform::HeadlessHost> host;
};

TEST_F(MainTest, StartUpPreparesTheStageAndStartsTheEngine) {
    startHost();
    stage().setFrameRate(60);
    Main main(host->platform());
    EXPECT_EQ(stage().scaleMode(), platform::StageScaleMode::NoScale);
    EXPECT_EQ(stage().align(), platform::StageAlign::TopLeft);
    EXPECT_EQ(stage().touchInputMode(), platform::TouchInputMode::TouchPoint);
    EXPECT_EQ(CTX::stage(), &stage());
    // Main's constructor only asks for the GPU context; it has not arrived yet at this point.
    EXPECT_TRUE(host->platform().gpuLayer.contextPending());
    EXPECT_EQ(stage().frameRate(), Main::ACTIVE_FRAME_RATE); // the shell's, not the host's 60
}

TEST_F(MainTest, ShellHearsDeactivationBeforeTheEngine) {
    startHost();
    Main main(host->platform());
    double rateSeenByTheEngine = 0;
    // Main has already registered its own handler by now. Had the engine been told first, this
    // callback would have seen the active rate; the initial 0 would show that it never ran.
    CTX::ctx().addAppStateCallback([&](bool) { rateSeenByTheEngine = stage().frameRate(); });
    stage().deliverDeactivate();
    EXPECT_EQ(rateSeenByTheEngine, Main::INACTIVE_FRAME_RATE);
}

TEST_F(MainTest, SupportedAdServiceShowsTheBannerAtTheBottomCentre) {
    startHost("", true);
    Main main(host->platform());
    const platform::SimulatedAds& ads = *host->core().simulatedAds();
    EXPECT_EQ(ads.publisherId(), BuildSettings::ADMOB_PUBLISHER_ID);
    EXPECT_EQ(ads.adUnitId(), BuildSettings::ADMOB_AD_UNIT_ID);
    const auto banner = ads.banner(540, 960);
    ASSERT_TRUE(banner.has_value());
    // Centred on the 540-pixel stage: a banner 320 wide would start at 110.
    EXPECT_EQ(banner->x, (540 - banner->width) / 2);
    EXPECT_EQ(banner->y + banner->height, 960);
    // Showing the banner is not enough; the flag turns true only once an ad has been received.
    EXPECT_FALSE(Main::isAdmobEnabled());
    host->runFrames(60); // about two seconds: the simulated ad arrives after one and a half
    EXPECT_TRUE(Main::isAdmobEnabled());
}

TEST_F(MainTest, WithoutAdSupportNoAdIsEverReceived) {
    startHost();
    Main main(host->platform());
    // 100 frames are about 3.3 seconds, more than twice what the simulated ad needs, so one that
    // came would be noticed.
    host->runFrames(100);
    EXPECT_FALSE(Main::isAdmobEnabled());
}

TEST_F(MainTest, IdentifiersHaveTheFormTheAdServiceExpects) {
    EXPECT_EQ(BuildSettings::ADMOB_PUBLISHER_ID.size(), 15u);
    EXPECT_EQ(BuildSettings::ADMOB_AD_UNIT_ID.size(), 38u);
    // With the slash at 27 and a length of 38, ten characters follow it.
    EXPECT_EQ(BuildSettings::ADMOB_AD_UNIT_ID.find('/'), 27u);
}

TEST_F(MainTest, FailingFrameIsWrittenDownAndTheLoopGoesOn) {
    int frames = 0;
    platform::HeadlessHost& headless = startHost("", false, 5);
    Main main(headless.platform());
    CTX::ctx().addRenderCallback([&] { // runs before Main's, the last registered first
        // Counted before the throw, so the failing frame is included in the 5 expected below.
        if (++frames == 2) throw std::runtime_error("boom");
    });
    EXPECT_EQ(headless.run(), 0);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(debugOutput.lines().back(), "uncaught error: boom");
    EXPECT_EQ(CTX::ctx().frame(), 4); // the failing frame ended early
}

TEST(MainGame, IsMadeOnTheFirstFrameAndDrivenEveryFrame) {
    GameHarness harness;
    EXPECT_EQ(harness.main().game(), nullptr);
    harness.runFrames(1);
    Game* const game = harness.main().game();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(harness.scorePoint()); // the countdown runs from the first point on
    const double time = game->time();
    harness.runFrames(3);
    // The same pointer after more frames: the game is made once and kept.
    EXPECT_EQ(harness.main().game(), game);
    EXPECT_EQ(game->time(), time - 3 * 33);
}

TEST(MainGame, WhileInactiveTheGameStandsStill) {
    GameHarness harness;
    harness.runFrames(1);
    ASSERT_TRUE(harness.scorePoint());
    harness.stage().deliverDeactivate();
    const double time = harness.game().time();
    // The host goes on running frames while inactive; the clock must not take their time.
    harness.runFrames(4);
    EXPECT_EQ(harness.stage().frameRate(), Main::INACTIVE_FRAME_RATE);
    EXPECT_EQ(harness.game().time(), time);
    harness.stage().deliverActivate();
    harness.runFrames(2);
    EXPECT_EQ(harness.stage().frameRate(), Main::ACTIVE_FRAME_RATE);
    EXPECT_TRUE(harness.game().isPaused()); // it waits for the player
    EXPECT_EQ(harness.game().time(), time);
    // Activation alone does not restart the countdown. Only after this do frames count again, two
    // of them taking off 66 ms.
    harness.game().togglePause();
    harness.runFrames(2);
    EXPECT_EQ(harness.game().time(), time - 2 * 33);
}

} // namespace
