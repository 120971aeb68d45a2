#include "game/Main.h"

#include "engine/TestPlatform.h"
#include "game/BuildSettings.h"
#include "orvik/CTX.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An ad service that keeps the calls made to it.
class RecordingAds final : public platform::AdExtension {
public:
    explicit RecordingAds(bool supported) : _supported(supported) {}
    bool isSupported() const override {
        calls.push_back("isSupported");
        return _supported;
    }
    void init(const std::string& publisherId, const std::string& adUnitId) override {
        calls.push_back("init " + publisherId + " " + adUnitId);
    }
    void showBanner(platform::BannerHorizontal horizontal, platform::BannerVertical vertical) override {
        const bool bottomCentre =
            horizontal == platform::BannerHorizontal::Center && vertical == platform::BannerVertical::Bottom;
        calls.push_back(bottomCentre ? "showBanner bottom centre" : "showBanner elsewhere");
    }
    void setBannerVisible(bool visible) override { calls.push_back(visible ? "visible" : "hidden"); }

    mutable std::vector<std::string> calls;

private:
    bool _supported;
};

class MainTest : public testing::Test {
protected:
    MainTest() {
        CTX::resetForTests();
        Main::resetForTests();
    }
    ~MainTest() override { CTX::resetForTests(); }

    // The game as Main sees it: made once, then driven frame by frame.
    Main::GameFactory countingGame() {
        return [this] {
            ++gamesMade;
            return std::function<void()>([this] { ++gameFrames; });
        };
    }

    RecordingAds ads{true};
    TestPlatform host{ads};
    int gamesMade = 0;
    int gameFrames = 0;
};

TEST_F(MainTest, StartUpPreparesTheStageStartsTheEngineAndTheBanner) {
    host.stage.setFrameRate(60);
    Main main(host.platform);
    EXPECT_EQ(host.stage.scaleMode(), platform::StageScaleMode::NoScale);
    EXPECT_EQ(host.stage.align(), platform::StageAlign::TopLeft);
    EXPECT_EQ(host.stage.touchInputMode(), platform::TouchInputMode::TouchPoint);
    EXPECT_EQ(CTX::stage(), &host.stage);
    EXPECT_TRUE(host.gpuLayer.contextPending());
    EXPECT_EQ(host.stage.frameRate(), 60); // the host's default until the first activation
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"isSupported",
                                                   "init " + std::string(BuildSettings::ADMOB_PUBLISHER_ID) + " " +
                                                       std::string(BuildSettings::ADMOB_AD_UNIT_ID),
                                                   "showBanner bottom centre"}));
}

TEST_F(MainTest, ShellHearsDeactivationBeforeTheEngine) {
    Main main(host.platform);
    double rateSeenByTheEngine = 0;
    CTX::ctx().addAppStateCallback([&](bool) { rateSeenByTheEngine = host.stage.frameRate(); });
    host.stage.deliverDeactivate();
    EXPECT_EQ(rateSeenByTheEngine, Main::INACTIVE_FRAME_RATE);
}

TEST_F(MainTest, IdentifiersHaveTheFormTheAdServiceExpects) {
    const std::string_view publisher = BuildSettings::ADMOB_PUBLISHER_ID;
    const std::string_view unit = BuildSettings::ADMOB_AD_UNIT_ID;
    EXPECT_EQ(publisher.size(), 15u);
    ASSERT_EQ(unit.size(), 38u);
    EXPECT_EQ(unit.find('/'), 27u);
}

TEST_F(MainTest, GameIsMadeOnTheFirstFrameAndDrivenEveryFrame) {
    Main main(host.platform, countingGame());
    host.tick();
    EXPECT_EQ(gamesMade, 0); // no GPU context yet, no frame
    host.provideGpu();
    host.tick();
    host.tick();
    EXPECT_EQ(gamesMade, 1);
    EXPECT_EQ(gameFrames, 2);
}

TEST_F(MainTest, WhileInactiveTheGameStandsStillAtFourFramesPerSecond) {
    Main main(host.platform, countingGame());
    host.provideGpu();
    const platform::RecordingGpu& gpu = static_cast<const platform::RecordingGpu&>(*CTX::gpuContext());
    host.tick();
    for (int round = 0; round < 2; ++round) {
        host.stage.deliverDeactivate();
        EXPECT_EQ(host.stage.frameRate(), 4);
        const int64_t presents = gpu.count(platform::RecordingGpu::Op::Present);
        host.tick();
        host.tick();
        EXPECT_EQ(gameFrames, 1 + round);
        EXPECT_EQ(gpu.count(platform::RecordingGpu::Op::Present), presents + 2); // the engine still presents
        host.stage.deliverActivate();
        EXPECT_EQ(host.stage.frameRate(), 30);
        host.tick();
        EXPECT_EQ(gameFrames, 2 + round);
    }
}

TEST_F(MainTest, ReceivedAdIsRemembered) {
    Main main(host.platform);
    EXPECT_FALSE(Main::isAdmobEnabled());
    host.stage.deliver(ads.adReceived);
    EXPECT_TRUE(Main::isAdmobEnabled());
}

TEST_F(MainTest, WithoutAdSupportThereIsNoBanner) {
    RecordingAds none(false);
    CTX::resetForTests();
    TestPlatform plain(none);
    Main main(plain.platform);
    plain.stage.deliver(none.adReceived);
    EXPECT_EQ(none.calls, (std::vector<std::string>{"isSupported"}));
    EXPECT_FALSE(Main::isAdmobEnabled());
}

TEST_F(MainTest, FailingFrameIsWrittenDownAndTheLoopGoesOn) {
    int frames = 0;
    Main main(host.platform, [&] {
        return std::function<void()>([&] {
            if (++frames == 2) throw std::runtime_error("boom");
        });
    });
    host.provideGpu();
    host.debugOutput.lines.clear();
    for (int i = 0; i < 4; ++i) host.tick();
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(host.debugOutput.lines, (std::vector<std::string>{"uncaught error: boom"}));
    EXPECT_EQ(CTX::ctx().frame(), 3); // the failing frame ended early
}

} // namespace
