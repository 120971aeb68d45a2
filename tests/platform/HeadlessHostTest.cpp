#include "platform/headless/HeadlessHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/sim/SimulatedAds.h"

using platform::HeadlessHost;
using platform::HostOptions;
using platform::InputScript;
using platform::RecordingGpu;
using testing::ElementsAre;

namespace {

// A headless host whose stage events are written down as "<clock> <event>".
class HeadlessHostTest : public testing::Test {
protected:
    // Listeners are added before any frame runs, so the log misses nothing from the first tick on.
    // One test may build several hosts, and they all share the same log, output and list of GPUs.
    std::unique_ptr<HeadlessHost> makeHost(const std::string& script, HostOptions options = headless()) {
        auto host = std::make_unique<HeadlessHost>(options, InputScript::parse(script), output, [this] {
            auto gpu = std::make_unique<RecordingGpu>();
            // The host takes ownership of the GPU. The plain pointer is kept so that a test can
            // count the contexts made and cause a device loss.
            gpus.push_back(gpu.get());
            return gpu;
        });
        platform::Stage& stage = host->platform().stage;
        // The listeners hold this plain pointer because the unique_ptr is moved out on return,
        // while the host itself stays at its address.
        HeadlessHost* raw = host.get();
        const auto note = [this, raw](const std::string& what) {
            log.push_back(std::to_string(raw->platform().device.millisecondsSinceStart()) + " " + what);
        };
        stage.enterFrame.add([note] { note("frame"); });
        stage.activate.add([note] { note("activate"); });
        stage.deactivate.add([note] { note("deactivate"); });
        stage.resize.add([note, &stage] {
            note("resize " + std::to_string(stage.stageWidth()) + "x" + std::to_string(stage.stageHeight()));
        });
        stage.setTouchInputMode(platform::TouchInputMode::TouchPoint);
        stage.input.touchBegin.add([note](const platform::TouchEvent& e) {
            note("touch-begin " + std::to_string(e.touchPointID) + " " + std::to_string(int(e.stageX)));
        });
        stage.input.keyDown.add([note](const platform::KeyEvent& e) {
            note("key-down " + std::to_string(e.keyCode) + " " + std::to_string(e.charCode));
        });
        host->platform().gpuLayer.contextCreated.add([note] { note("context"); });
        return host;
    }

    static HostOptions headless() {
        HostOptions options;
        options.headless = true;
        options.frames = 3;
        return options;
    }

    platform::RecordingDebugOutput output;
    std::vector<RecordingGpu*> gpus;
    std::vector<std::string> log;
};

} // namespace

TEST_F(HeadlessHostTest, RunsTheFramesWithAFixedClockStepAndTheScriptBeforeEachTick) {
    // Script frames count from 0, so "1" means before the second tick. The clock steps first, by
    // 33 ms, which is why the touch and the tick that follows it both carry 66.
    auto host = makeHost("1 touch-begin 4 100 200\n1 key-down T\n2 deactivate\n2 resize 300 400\n");
    EXPECT_EQ(host->run(), 0);
    EXPECT_THAT(log, ElementsAre("33 frame", "66 touch-begin 4 100", "66 key-down 84 116", "66 frame",
                                 "99 deactivate", "99 resize 300x400", "99 frame"));
    EXPECT_EQ(host->frame(), 3);
}

TEST_F(HeadlessHostTest, TheStepFollowsTheFrameRateUnlessFixedOrAdvanced) {
    HostOptions fixed = headless();
    fixed.tickMilliseconds = 20;
    auto host = makeHost("2 advance 500\n", fixed);
    host->platform().stage.setFrameRate(4);
    host->run();
    // The fixed 20 ms win over the 250 ms that a rate of 4 would give. The advance replaces the
    // step of its frame instead of adding to it: 40 + 500 = 540, not 560.
    EXPECT_THAT(log, ElementsAre("20 frame", "40 frame", "540 frame"));

    // The second host writes to the same log, so the first one's lines have to go.
    log.clear();
    auto byRate = makeHost("");
    byRate->platform().stage.setFrameRate(4);
    byRate->runFrames(2);
    EXPECT_THAT(log, ElementsAre("250 frame", "500 frame"));
}

TEST_F(HeadlessHostTest, AskedForContextArrivesBetweenEventsAndAgainAfterDeviceLoss) {
    auto host = makeHost("");
    host->runFrames(1);
    EXPECT_TRUE(gpus.empty()) << "no context unless asked for";

    // The request only marks that a context is wanted. The next frame makes it ahead of the tick,
    // so the log has "66 context" before "66 frame".
    host->platform().gpuLayer.requestContext();
    host->runFrames(1);
    ASSERT_EQ(gpus.size(), 1u);
    EXPECT_EQ(host->platform().gpuLayer.context(), gpus[0]);

    // Nothing asks again after the loss: the earlier request still counts, and the next frame
    // makes a second GPU.
    gpus[0]->loseDevice();
    host->runFrames(1);
    ASSERT_EQ(gpus.size(), 2u);
    EXPECT_EQ(host->platform().gpuLayer.context(), gpus[1]);
    EXPECT_THAT(log, ElementsAre("33 frame", "66 context", "66 frame", "99 context", "99 frame"));
}

TEST_F(HeadlessHostTest, AContextThatCannotBeMadeIsWrittenDownOnceAndTheFramesGoOn) {
    // A factory can fail by returning null or by throwing. Both end in the same message, with the
    // exception's text added in brackets.
    const std::vector<std::pair<platform::GpuFactory, std::string>> factories = {
        {[] { return std::unique_ptr<platform::Gpu>(); },
         "no GPU context can be made; frames run without one"},
        {[]() -> std::unique_ptr<platform::Gpu> { throw std::runtime_error("no driver"); },
         "no GPU context can be made (no driver); frames run without one"},
    };
    for (const auto& [factory, line] : factories) {
        // A fresh output for each factory lets the check below demand exactly one line after three
        // frames.
        platform::RecordingDebugOutput lines;
        HeadlessHost host(headless(), InputScript{}, lines, factory);
        int frames = 0;
        host.platform().stage.enterFrame.add([&frames] { ++frames; });
        host.platform().gpuLayer.requestContext();
        host.runFrames(3);
        EXPECT_EQ(frames, 3);
        EXPECT_EQ(host.platform().gpuLayer.context(), nullptr);
        EXPECT_THAT(lines.lines(), ElementsAre(line));
    }
}

TEST_F(HeadlessHostTest, AnErrorInAFrameIsReportedAndTheNextFrameRuns) {
    auto host = makeHost("");
    int frames = 0;
    host->platform().stage.enterFrame.add([&frames] {
        // Only the first call throws, so a count of 2 shows that the listener stayed connected and
        // the loop went on.
        if (++frames == 1) {
            throw std::runtime_error("first frame fails");
        }
    });
    host->runFrames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_THAT(output.lines(), ElementsAre("uncaught error: first frame fails"));
}

TEST_F(HeadlessHostTest, SimulatedAdsReportAnAdAFewFramesAfterTheBanner) {
    HostOptions options = headless();
    options.simulatedAds = true;
    auto host = makeHost("", options);
    auto& ads = host->platform().ads;
    const platform::DebugCanvas& canvas = host->platform().debugOverlay.canvas;
    ASSERT_TRUE(ads.isSupported());
    int received = 0;
    ads.adReceived.add([&received] { ++received; });
    ads.init("pub-0000000000000000", "ca-app-pub-0000000000000000/0000000000");
    ads.showBanner(platform::BannerHorizontal::Center, platform::BannerVertical::Bottom);
    // The ad is due on the 46th frame after the request: none has come after 45, and the single
    // frame below brings it.
    host->runFrames(45);
    EXPECT_EQ(received, 0);
    ASSERT_FALSE(canvas.shapes().empty()) << "the placeholder shows before the ad arrives";
    // The colour is kept so that the check after the ad can show that it changed.
    const uint32_t waiting = canvas.shapes()[0].rgb;
    host->runFrames(1);
    EXPECT_EQ(received, 1);
    host->runFrames(100);
    EXPECT_EQ(received, 1);
    EXPECT_NE(canvas.shapes()[0].rgb, waiting) << "the band changes once an ad came";
    // The band fills the banner: a line through its middle, as thick as it is high.
    EXPECT_EQ(canvas.shapes()[0].x1, 110);
    // The banner is 320 x 50 on a stage of 540 x 960. Centred, it runs from (540 - 320) / 2 = 110
    // to 430. At the bottom it starts at 960 - 50 = 910, so its middle is at 935.
    EXPECT_EQ(canvas.shapes()[0].x2, 430);
    EXPECT_EQ(canvas.shapes()[0].y1, 935);
    EXPECT_EQ(canvas.shapes()[0].width, 50);
    const auto banner = host->core().simulatedAds()->banner(540, 960);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->x, 110);
    EXPECT_EQ(banner->y, 910);

    host->core().stage().deliverResize(720, 1280);
    // The placeholder is drawn again by a frame, not by the resize itself. The new left edge is
    // (720 - 320) / 2 = 200.
    host->runFrames(1);
    EXPECT_EQ(canvas.shapes()[0].x1, 200) << "the placeholder follows the stage size";
    ads.setBannerVisible(false);
    // Hiding takes effect here at once, but the drawn band goes only with the next frame.
    EXPECT_FALSE(host->core().simulatedAds()->banner(540, 960));
    host->runFrames(1);
    EXPECT_TRUE(canvas.shapes().empty());
}

TEST_F(HeadlessHostTest, DeviceFactsFollowTheOptions) {
    HostOptions options = headless();
    options.language = "pt";
    options.platform = platform::SimulatedPlatform::Ios;
    options.seed = 42;
    auto host = makeHost("", options);
    // Both hosts draw their numbers in step, so each pair compared below has the same place in its
    // sequence.
    auto again = makeHost("", options);
    platform::DeviceFacts& device = host->platform().device;
    EXPECT_EQ(device.languageCode(), "pt");
    EXPECT_EQ(device.platformVersion(), "IOS 1.0");
    EXPECT_FALSE(host->platform().ads.isSupported());
    for (int i = 0; i < 100; ++i) {
        const double value = device.random();
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1);
        EXPECT_EQ(value, again->platform().device.random()) << "same seed, same numbers";
    }
}

TEST_F(HeadlessHostTest, TheStoreLivesInTheDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "lumadex-headless-store-test";
    // Clears what an interrupted earlier run may have left, since an old "kept" value would let
    // the test pass without a write.
    std::filesystem::remove_all(folder);
    HostOptions options = headless();
    options.dataFolder = folder;
    {
        // The inner block destroys this host before the next one opens the store, so the value can
        // only come back from the folder.
        auto host = makeHost("", options);
        host->platform().store.open("data")["kept"] = true;
        ASSERT_TRUE(host->platform().store.flush("data"));
    }
    EXPECT_EQ(makeHost("", options)->platform().store.open("data")["kept"], true);
    std::filesystem::remove_all(folder);
}
