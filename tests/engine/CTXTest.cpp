/*
 * Runs the engine context against a test host: stage events are delivered, a recording GPU is
 * provided or lost, the clock moves by ticks, and the tests read back what reached the stage, the
 * debug overlay and the GPU. Events change the input state at once, whereas render callbacks, key
 * callbacks and the frame counter move only in a tick that has a usable GPU context. CTX is
 * reached through static functions, so its state is shared between tests and the fixture resets it
 * around each one. A test must call provideGpu before it expects whole frames, because init only
 * asks for a context. The parameterized suites repeat one scenario for several kinds of missing
 * context and for finger or mouse circling.
 */
#include "orvik/CTX.h"

#include "engine/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::BlendFactor;
using platform::CompareMode;
using Op = platform::RecordingGpu::Op;

// Resets the context before the members below take it, and again when the test ends.
struct FreshContext {
    FreshContext() { CTX::resetForTests(); }
    ~FreshContext() { CTX::resetForTests(); }
};

class CTXTest : public testing::Test {
protected:
    // The body runs after the members are built, so ctx is taken before init. Init therefore has
    // to set up the object that already exists, or the reference would not show its effects.
    CTXTest() { CTX::init(host.platform()); }

    void keyDown(uint32_t code, uint32_t character) { host.stage().deliverKeyDown({code, character}); }
    void keyUp(uint32_t code, uint32_t character) { host.stage().deliverKeyUp({code, character}); }

    // Must stay the first member. Members are built in this order and destroyed in reverse, so the
    // first reset precedes the host and the last one runs after the host is gone.
    FreshContext freshContext;
    TestHost host;
    CTX& ctx = CTX::ctx();
};

TEST_F(CTXTest, InitPreparesTheStageAndAsksForAGpuContext) {
    EXPECT_EQ(CTX::stage(), &host.stage());
    EXPECT_EQ(host.stage().quality(), platform::StageQuality::Low);
    EXPECT_EQ(host.stage().align(), platform::StageAlign::TopLeft);
    EXPECT_EQ(host.stage().scaleMode(), platform::StageScaleMode::NoScale);
    EXPECT_EQ(host.stage().touchInputMode(), platform::TouchInputMode::TouchPoint);
    EXPECT_TRUE(host.debugOverlay().canvas.onStage());
    const platform::DebugTextField& text = host.debugOverlay().text;
    EXPECT_TRUE(text.onStage());
    EXPECT_EQ(text.font(), "Consolas");
    EXPECT_EQ(text.rgb(), 0xFF0000u);
    EXPECT_FALSE(text.mouseEnabled());
    // Init leaves the request open: the context pointer stays null and the size stays 0 until the
    // host answers through provideGpu.
    EXPECT_TRUE(host.platform().gpuLayer.contextPending());
    EXPECT_EQ(CTX::gpuContext(), nullptr);
    EXPECT_EQ(ctx.width(), 0);
    // NaN marks that no tick has been measured yet, which keeps it apart from the real value 0
    // that the first tick gives.
    EXPECT_TRUE(std::isnan(ctx.dtFrame()));
    platform::RecordingGpu& gpu = host.provideGpu();
    EXPECT_EQ(CTX::gpuContext(), &gpu);
}

// What a callback sees of the frame it runs in.
struct Seen {
    std::string who;
    int64_t clears, presents;
    int32_t frame;
    bool touchBegan;
    double startMouseX;
    // Comparing whole vectors of Seen with EXPECT_EQ needs this operator. A field added to the
    // struct joins the comparison by itself.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages,
// so it has to stay in the same namespace as Seen.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.who << " clears " << s.clears << " presents " << s.presents << " frame " << s.frame
        << " touchBegan " << s.touchBegan << " startMouseX " << s.startMouseX;
}

TEST_F(CTXTest, FrameStepsRunInOrder) {
    platform::RecordingGpu& gpu = host.provideGpu();
    std::vector<Seen> seen;
    // The registered callbacks hold references to this lambda and to other locals of the test
    // body, so no frame may run once the body has returned.
    auto note = [&](const std::string& who) {
        const InputState& in = ctx.input();
        seen.push_back({who, gpu.count(Op::Clear), gpu.count(Op::Present), ctx.frame(),
                        in.isTouched() && !in.wasTouched(), in.startMouseX()});
    };
    for (const char* name : {"A", "B", "C"}) ctx.addRenderCallback([&note, name] { note(name); });
    ctx.addRenderCallback([&] { ctx.drawDebugLine(0xFFFFFF, 1, 0, 0, 5, 5); });
    ctx.onKeyActivated("T", [&] { note("key T"); });
    ctx.clearColor().setXYZ(0.25, 0.5, 1);

    ctx.drawDebugLine(0xFFFFFF, 1, 0, 0, 9, 9); // cleared at the start of the frame
    // Mouse and touch get different positions on purpose: the touch begins at x 7, but the
    // callbacks must see startMouseX 5, the mouse's own position.
    host.stage().deliverMouseMove(5, 6);
    host.stage().deliverTouchBegin({1, 7, 8});
    keyDown(84, 'T');
    host.tick();

    // Each entry shows one clear, no present and frame 0, so these callbacks run between clearing
    // and presenting and before the frame counter moves. The render callbacks come in reverse
    // order of registration, and the key callback follows them.
    const std::vector<Seen> expected = {{"C", 1, 0, 0, true, 5},
                                        {"B", 1, 0, 0, true, 5},
                                        {"A", 1, 0, 0, true, 5},
                                        {"key T", 1, 0, 0, true, 5}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(gpu.count(Op::Present), 1);
    EXPECT_EQ(gpu.lastClear().red, 0.25);
    EXPECT_EQ(gpu.lastClear().green, 0.5);
    EXPECT_EQ(gpu.lastClear().blue, 1);
    EXPECT_EQ(ctx.frame(), 1);
    EXPECT_TRUE(ctx.input().wasTouched()); // rolled over after present
    // One shape is left out of two drawn. Its x2 of 5 shows that it is the line from the render
    // callback and not the earlier one that ended at 9.
    ASSERT_EQ(host.debugOverlay().canvas.shapes().size(), 1u);
    EXPECT_EQ(host.debugOverlay().canvas.shapes()[0].x2, 5);
    const StatCounter::Counter* dt = CTX::statCounter.counter("CTX.onRender.dt");
    // The counter is looked up by name and may be null, so the test has to stop here before the
    // pointer is read.
    ASSERT_NE(dt, nullptr);
    EXPECT_EQ(dt->increments, 1);
}

struct UnusableCase {
    const char* name;
    bool provideThenLose;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableContextTest : public CTXTest, public testing::WithParamInterface<UnusableCase> {};

// Without a usable context a tick still updates dtFrame but goes no further: no callbacks, no
// frame count, no input roll-over and no statistics entry. The third tick, with a fresh GPU,
// completes as the first whole frame.
TEST_P(UnusableContextTest, FrameStopsAfterMeasuringTheFrameTime) {
    if (GetParam().provideThenLose) host.provideGpu().loseDevice();
    int calls = 0;
    ctx.addRenderCallback([&] { ++calls; });
    host.stage().deliverTouchBegin({1, 7, 8});
    host.tick(20);
    host.tick(30);
    // The second gap alone is reported, not the sum of 50, so the skipped tick before it did move
    // the stored time on.
    EXPECT_EQ(ctx.dtFrame(), 30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ctx.frame(), 0);
    EXPECT_FALSE(ctx.input().wasTouched());
    EXPECT_EQ(CTX::statCounter.counter("CTX.onRender.dt"), nullptr);

    platform::RecordingGpu& fresh = host.provideGpu();
    host.tick(40);
    EXPECT_EQ(ctx.dtFrame(), 40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ctx.frame(), 1);
    // The touch arrived before the two skipped ticks. It is still there to be rolled over, so
    // input is not lost while the context is missing.
    EXPECT_TRUE(ctx.input().wasTouched());
    EXPECT_EQ(fresh.count(Op::Present), 1);
}

// The last argument turns each case name into part of the test name. GoogleTest requires these to
// be unique and made of letters and digits, so a new case name must contain no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(CTX, UnusableContextTest,
                         testing::Values(UnusableCase{"noContext", false},
                                         UnusableCase{"disposedContext", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CTXTest, DtFrameIsTheGapBetweenTicksUnclamped) {
    host.provideGpu();
    // Time passes before the first tick, yet the first expected value is 0 and not 100: measuring
    // starts at the first tick, not at init.
    host.clock.advance(100);
    const struct {
        int64_t gap;
        double dtFrame;
    } ticks[] = {{0, 0}, {20, 20}, {25, 25}, {0, 0}, {60000, 60000}};
    // The gap of 60000 comes back whole, so code that uses dtFrame has to cope with very long
    // frames itself.
    for (const auto& t : ticks) {
        host.tick(t.gap);
        EXPECT_EQ(ctx.dtFrame(), t.dtFrame) << "after a gap of " << t.gap;
    }
}

// If a stored time of 0 were taken to mean that no tick had happened yet, the second tick would
// start the measuring again and report 0 in place of 16.
TEST_F(CTXTest, FirstTickAtClockZeroStillStartsTheMeasuring) {
    host.provideGpu();
    host.tick(0);
    EXPECT_EQ(ctx.dtFrame(), 0);
    host.tick(16);
    EXPECT_EQ(ctx.dtFrame(), 16);
}

TEST_F(CTXTest, ReplacedFrameClockIsTheOneRead) {
    host.provideGpu();
    int64_t fake = 1000;
    // The clock function refers to a local variable, so it may only be called while this test body
    // runs. The expected 33 is 1033 − 1000.
    CTX::setFrameClock([&fake] { return fake; });
    host.tick();
    fake = 1033;
    host.tick();
    EXPECT_EQ(ctx.dtFrame(), 33);
}

TEST_F(CTXTest, FrameRateIsCountedOverWindowsOfOneSecond) {
    host.provideGpu();
    for (int64_t t = 20; t <= 2000; t += 20) {
        host.tick(20);
        // The 50th tick falls at 1000 ms and closes the first window with 50 frames. Until then
        // the rate reads 0, and afterwards the last finished value stands until the next window
        // closes. Counted from the first tick at 20 ms, only 980 ms would have passed at that
        // point.
        EXPECT_EQ(ctx.currentFPS(), t < 1000 ? 0 : 50) << "at " << t << " ms";
    }
}

TEST_F(CTXTest, FrameRateIsCutToAWholeNumber) {
    host.provideGpu();
    // The ticks at 300, 600 and 900 ms leave the window open, and the one at 1200 closes it. The
    // rate is 4 · 1000 / 1200 ≈ 3.33, cut to 3.
    for (int i = 0; i < 4; ++i) host.tick(300);
    EXPECT_EQ(ctx.currentFPS(), 3); // 4 frames in 1200 ms
}

TEST_F(CTXTest, RenderCallbacksRunLastRegisteredFirstInEveryFrame) {
    host.provideGpu();
    std::string order;
    // The name is captured by value because the loop variable changes with each round, while order
    // is shared by reference so that all three callbacks write to one string.
    for (char name : std::string("ABC")) ctx.addRenderCallback([&order, name] { order += name; });
    host.tick();
    host.tick();
    EXPECT_EQ(order, "CBACBA");
}

// Covers the list being changed while it is walked: a callback that was removed but has not run is
// skipped, one may remove itself, and one added during a frame waits for the next.
TEST_F(CTXTest, RenderCallbackListChangesTakeEffectSafely) {
    host.provideGpu();
    std::string order;
    CTX::CallbackId idA = ctx.addRenderCallback([&] { order += 'A'; });
    // Declared ahead of its callback, which captures it by reference and reads it only when it
    // runs. By then the real id has been assigned.
    CTX::CallbackId idB = 0;
    CTX::CallbackId idC = 0;
    idB = ctx.addRenderCallback([&] {
        order += 'B';
        ctx.removeRenderCallback(idA); // A has not run yet this frame: it does not
        ctx.removeRenderCallback(idB); // removing itself while running
        ctx.addRenderCallback([&] { order += 'N'; });
    });
    idC = ctx.addRenderCallback([&] { order += 'C'; });
    host.tick();
    EXPECT_EQ(order, "CB");
    host.tick();
    // The second frame adds "NC": A and B are gone, and N was registered after C, so it runs
    // before it.
    EXPECT_EQ(order, "CBNC");
    ctx.removeRenderCallback(idC);
    // Removing the same id again, or an id that was not handed out here, must change nothing. The
    // third frame then runs N alone.
    ctx.removeRenderCallback(idC);
    ctx.removeRenderCallback(12345);
    host.tick();
    EXPECT_EQ(order, "CBNCN");
}

// Each callback captures one reference only, so that it lives inside the list itself.
struct Growing {
    CTX& ctx;
    int runs = 0;
    int addedRuns = 0;
};

TEST_F(CTXTest, CallbacksThatAddCallbacksRunOnWhole) {
    host.provideGpu();
    Growing state{ctx};
    ctx.addRenderCallback([&state] {
        // Sixteen additions are meant to make the list outgrow its storage while this callback is
        // running. If that moved or destroyed the running callback, its capture would be gone when
        // the next statement reads it.
        for (int i = 0; i < 16; ++i) state.ctx.addRenderCallback([&state] { ++state.addedRuns; });
        ++state.runs; // read through this callback's own capture after the list grew
    });
    ctx.addAppStateCallback([&state](bool) {
        for (int i = 0; i < 16; ++i) state.ctx.addAppStateCallback([&state](bool) { ++state.addedRuns; });
        ++state.runs;
    });
    host.tick();
    EXPECT_EQ(state.runs, 1);
    EXPECT_EQ(state.addedRuns, 0);
    host.stage().deliverDeactivate();
    EXPECT_EQ(state.runs, 2);
    // The sixteen app state callbacks added during this delivery do not run in it, the same rule
    // as for render callbacks within a frame.
    EXPECT_EQ(state.addedRuns, 0);
    host.tick();
    // The 16 render callbacks added in the first tick run now. The 16 more that the first callback
    // adds in this tick wait again, otherwise the count would be 32.
    EXPECT_EQ(state.addedRuns, 16);
}

TEST_F(CTXTest, SameFunctionAddedTwiceRunsTwiceUntilOneIsRemoved) {
    host.provideGpu();
    int calls = 0;
    const auto count = [&] { ++calls; };
    // The id stands for one registration and not for the function. The first tick therefore makes
    // two calls and the second makes one, 3 in all.
    const CTX::CallbackId first = ctx.addRenderCallback(count);
    ctx.addRenderCallback(count);
    host.tick();
    ctx.removeRenderCallback(first);
    host.tick();
    EXPECT_EQ(calls, 3);
}

TEST_F(CTXTest, SecondInitOnlyEmptiesTheCallbackLists) {
    host.provideGpu();
    int calls = 0;
    ctx.addRenderCallback([&] { ++calls; });
    ctx.addAppStateCallback([&](bool) { ++calls; });
    ctx.onKeyActivated("T", [&] { ++calls; });
    // Init sets the quality to Low, so a value of High that survives the second init proves that
    // the stage was not set up again.
    host.stage().setQuality(platform::StageQuality::High);

    TestHost other;
    // Neither the other platform nor the antialias value of 4 is taken over. Only the render, app
    // state and key callbacks are dropped, while the links to the first stage stay.
    CTX::init(other.platform(), 4);
    EXPECT_EQ(CTX::stage(), &host.stage());
    EXPECT_EQ(ctx.antialias(), 0);
    EXPECT_EQ(host.stage().quality(), platform::StageQuality::High);
    keyDown(84, 'T');
    host.tick();
    host.stage().deliverDeactivate();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ctx.frame(), 1); // the frame function is still registered once
}

// App state callbacks run in the order they were registered, unlike render callbacks. They run as
// the event is delivered and need neither a tick nor a GPU.
TEST_F(CTXTest, AppStateCallbacksHearDeactivationAndActivationInOrder) {
    std::vector<std::string> heard;
    ctx.addAppStateCallback(
        [&](bool active) { heard.push_back(std::string("first ") + (active ? "on" : "off")); });
    ctx.addAppStateCallback(
        [&](bool active) { heard.push_back(std::string("second ") + (active ? "on" : "off")); });
    host.stage().deliverDeactivate();
    host.stage().deliverActivate();
    EXPECT_EQ(heard, (std::vector<std::string>{"first off", "second off", "first on", "second on"}));
}

TEST_F(CTXTest, KeyCallbacksFireOnceByKeyName) {
    host.provideGpu();
    std::vector<std::string> heard;
    ctx.onKeyActivated("T", [&](const std::string& name) { heard.push_back("named " + name); });
    ctx.onKeyActivated("T", [&] { heard.push_back("plain"); });
    ctx.onKeyActivated("SPACE", [&](const std::string& name) { heard.push_back(name); });
    // A name that matches no key is accepted without an error and simply does not fire.
    ctx.onKeyActivated("NO_SUCH_KEY", [&] { heard.push_back("never"); });

    // The event only records the key. The callbacks run in the tick that follows, where code 84 is
    // matched with the name "T" and both registrations for it are called.
    keyDown(84, 'T');
    host.tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"named T", "plain"}));
    keyDown(84, 'T'); // repeat while held
    host.tick();
    keyUp(84, 'T');
    // Releasing T and pressing space fall between the same two ticks. Only the newly pressed key
    // fires, so the list grows by "SPACE" alone.
    keyDown(32, ' ');
    host.tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"named T", "plain", "SPACE"}));
}

// No tick and no GPU is involved: each event has to be visible in the input state as soon as it is
// delivered.
TEST_F(CTXTest, InputEventsOfTheStageReachTheInputState) {
    host.stage().deliverTouchBegin({3, 10, 20});
    host.stage().deliverTouchMove({3, 11, 21});
    host.stage().deliverTouchBegin({4, 30, 40});
    // The end event carries the position 0, 0, unlike the last move, so the touch has to be found
    // by its id. Touch 4 remains.
    host.stage().deliverTouchEnd({3, 0, 0});
    EXPECT_EQ(ctx.input().touchIdList(), (std::vector<int32_t>{4}));
    host.stage().deliverTouchEnd({4, 0, 0});
    host.stage().deliverMouseMove(50, 60);
    host.stage().deliverMouseDown(50, 60);
    EXPECT_TRUE(ctx.input().isMousePressed());
    EXPECT_EQ(ctx.input().mouseX(), 50);
    host.stage().deliverMouseUp(50, 60);
    EXPECT_FALSE(ctx.input().isMousePressed());
    host.stage().deliverMouseWheel(50, 60, -3);
    EXPECT_EQ(ctx.input().mouseWheelDelta(), -3);
    keyDown(65, 'a');
    EXPECT_TRUE(ctx.input().isKeyCodePressed(65));
    keyUp(65, 'a');
    // The release must clear the key by its character as well as by its code.
    EXPECT_FALSE(ctx.input().isCharCodePressed('a'));
}

// Each setter compares with what it last sent. Three of the five calls differ from the one before,
// and a change in just one of the two values is enough, as from OneMinusSourceAlpha to One in the
// destination alone.
TEST_F(CTXTest, BlendAndDepthReachTheGpuOnlyOnChange) {
    platform::RecordingGpu& gpu = host.provideGpu();
    ctx.setBlendMode(BlendFactor::One, BlendFactor::Zero);
    ctx.setBlendMode(BlendFactor::One, BlendFactor::Zero);
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::One);
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::One);
    EXPECT_EQ(gpu.count(Op::SetBlendFactors), 3);
    EXPECT_EQ(gpu.blend().destination, BlendFactor::One);

    // The first call has to reach the GPU whatever its values are, since nothing has been sent to
    // this context before.
    ctx.setDepthTest(false, CompareMode::Always);
    ctx.setDepthTest(false, CompareMode::Always);
    ctx.setDepthTest(true, CompareMode::Always);
    ctx.setDepthTest(true, CompareMode::Less);
    ctx.setDepthTest(true, CompareMode::Less);
    EXPECT_EQ(gpu.count(Op::SetDepthTest), 3);
    EXPECT_EQ(gpu.depthTest().passCompareMode, CompareMode::Less);
}

TEST_F(CTXTest, ReplacementContextGetsTheBlendAndDepthStateAgain) {
    platform::RecordingGpu& lost = host.provideGpu();
    ctx.setBlendMode(BlendFactor::One, BlendFactor::One);
    ctx.setDepthTest(false, CompareMode::Always);
    lost.loseDevice();
    platform::RecordingGpu& fresh = host.provideGpu();
    ASSERT_NE(&fresh, &lost);
    // The values equal the ones sent to the lost context. If the remembered state outlived that
    // context, these calls would be skipped and the new one would keep its defaults.
    ctx.setBlendMode(BlendFactor::One, BlendFactor::One);
    ctx.setDepthTest(false, CompareMode::Always);
    EXPECT_EQ(fresh.count(Op::SetBlendFactors), 1);
    EXPECT_EQ(fresh.count(Op::SetDepthTest), 1);
}

TEST_F(CTXTest, ClearAllBindsUnbindsEightSamplersAndEightVertexSlots) {
    platform::RecordingGpu& gpu = host.provideGpu();
    platform::GpuTexture& texture = gpu.createTexture(4, 4, platform::TextureFormat::Bgra);
    // Slot 7 is the last of the eight, so a loop that stopped too early would leave it bound.
    gpu.setTextureAt(7, &texture);
    platform::GpuVertexBuffer& buffer = gpu.createVertexBuffer(3, 2);
    gpu.setVertexBufferAt(7, &buffer, 0, platform::VertexFormat::Float2);
    // Drops the two binding calls above from the log. Otherwise each count below would be 9 and
    // not 8.
    gpu.clearCalls();
    ctx.clearAllBinds();
    EXPECT_EQ(gpu.count(Op::SetTextureAt), 8);
    EXPECT_EQ(gpu.count(Op::SetVertexBufferAt), 8);
    EXPECT_EQ(gpu.texture(7), nullptr);
    EXPECT_EQ(gpu.vertexSlot(7).buffer, nullptr);
}

// A resize without a context leaves the size at 0. The stage's size is picked up when the context
// arrives, and later resizes go straight to the back buffer and the debug text.
TEST_F(CTXTest, SizeFollowsTheStageOnceAContextExists) {
    host.stage().deliverResize(640, 480);
    EXPECT_EQ(ctx.width(), 0);
    EXPECT_EQ(ctx.height(), 0);
    platform::RecordingGpu& gpu = host.provideGpu();
    EXPECT_EQ(ctx.width(), 640);
    EXPECT_EQ(ctx.height(), 480);
    EXPECT_EQ(gpu.backBuffer().width, 640);
    EXPECT_TRUE(gpu.backBuffer().enableDepthAndStencil);
    EXPECT_EQ(host.debugOverlay().text.width(), 640);
    host.stage().deliverResize(320, 200);
    EXPECT_EQ(gpu.backBuffer().height, 200);
    EXPECT_EQ(host.debugOverlay().text.height(), 200);
}

TEST_F(CTXTest, FailedBackBufferConfigurationIsWrittenDownAndTheSizeKept) {
    platform::RecordingGpu& gpu = host.provideGpu();
    // Counted after the GPU is provided, so that lines written during start-up do not disturb the
    // check for exactly one new line.
    const size_t before = host.debugOutput.lines().size();
    host.stage().deliverResize(9000, 100);
    // The context takes on the stage's width of 9000 although the back buffer stays 400 wide, so
    // the two can differ after a failure. The next frame still completes.
    EXPECT_EQ(ctx.width(), 9000);
    EXPECT_EQ(gpu.backBuffer().width, 400);
    ASSERT_EQ(host.debugOutput.lines().size(), before + 1);
    EXPECT_NE(host.debugOutput.lines().back().find("back buffer width"), std::string::npos);
    host.tick();
    EXPECT_EQ(ctx.frame(), 1);
}

TEST_F(CTXTest, AntialiasReachesTheBackBuffer) {
    // The fixture has already called init, and a second init ignores the antialias value, so the
    // context has to be reset before 4 can take effect.
    CTX::resetForTests();
    TestHost other;
    CTX::init(other.platform(), 4);
    EXPECT_EQ(other.provideGpu().backBuffer().antiAlias, 4);
}

TEST_F(CTXTest, DebugTextReachesTheOverlayOnlyWhenItChanges) {
    ctx.setDebugText("one");
    EXPECT_EQ(host.debugOverlay().text.text(), "one");
    // Changing the overlay behind the context's back makes a forwarded call visible: had the
    // repeated "one" been passed on, it would have overwritten this text.
    host.debugOverlay().text.setText("changed elsewhere");
    ctx.setDebugText("one");
    EXPECT_EQ(host.debugOverlay().text.text(), "changed elsewhere");
    ctx.setDebugText("two");
    EXPECT_EQ(host.debugOverlay().text.text(), "two");
    ctx.setDebugTextVisible(false);
    EXPECT_FALSE(ctx.debugTextVisible());
}

TEST_F(CTXTest, ShownStatisticsBecomeTheDebugText) {
    host.provideGpu();
    // Hidden first, to show that displaying the statistics also makes the text visible again.
    ctx.setDebugTextVisible(false);
    ctx.setShowStatCounter(true);
    host.tick();
    CTX::statCounter.inc("zz.later");
    EXPECT_NE(host.debugOverlay().text.text().find("CTX.onRender.dt"), std::string::npos);
    EXPECT_TRUE(host.debugOverlay().text.visible());
    host.tick();
    // The counter added between the ticks is included, so the text is built anew in each frame,
    // and only after that frame's own counting is done.
    EXPECT_EQ(host.debugOverlay().text.text(), CTX::statCounter.toString());
}

TEST_F(CTXTest, DebugDrawingsGoOnTheCanvas) {
    ctx.drawDebugLine(0x123456, 3, 1, 2, 3, 4);
    ctx.drawDebugCircle(0xABCDEF, 5, 6, 7);
    // A reference to the canvas's own list and not a copy, which is why the check after the tick
    // sees it emptied.
    const std::vector<platform::DebugShape>& shapes = host.debugOverlay().canvas.shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].kind, platform::DebugShape::Kind::Line);
    EXPECT_EQ(shapes[0].rgb, 0x123456u);
    EXPECT_EQ(shapes[0].width, 3);
    EXPECT_EQ(shapes[0].y2, 4);
    EXPECT_EQ(shapes[1].kind, platform::DebugShape::Kind::FilledCircle);
    EXPECT_EQ(shapes[1].alpha, 0.7);
    EXPECT_EQ(shapes[1].radius, 5);
    EXPECT_EQ(shapes[1].y1, 7);
    host.tick(); // cleared even in a frame without a GPU context
    EXPECT_TRUE(shapes.empty());
}

TEST_F(CTXTest, LogWritesTheValuesAsOneLine) {
    ctx.log("fps", 50, 2.5, std::string("ok"));
    EXPECT_EQ(host.debugOutput.lines().back(), "fps 50 2.5 ok");
}

TEST_F(CTXTest, RequestFullScreenSwitchesTheStage) {
    ctx.requestFullScreen();
    EXPECT_TRUE(host.stage().fullScreen());
}

// The circling gesture, on a 1000 × 1000 stage around its centre with a radius of 450 in steps of
// 10 degrees: each step adds 450² · sin(10°) ≈ 35165, so the sum passes 1000000 at step 29.
struct CirclingCase {
    const char* name;
    bool useMouse;
    double turn; // +1 counter-clockwise on the screen, -1 clockwise
    int steps;
    bool shown;
    bool textVisible; // the debug text starts visible and empty
};

void PrintTo(const CirclingCase& c, std::ostream* os) { *os << c.name; }

// Moves a finger or the mouse along a circle, one tick per step. The point (950, 500) is step 0,
// so the first step already covers a full 10 degrees.
class CirclingTest : public CTXTest, public testing::WithParamInterface<CirclingCase> {
protected:
    void SetUp() override {
        host.stage().deliverResize(1000, 1000);
        host.provideGpu();
    }
    // Stage y grows downward, so counter-clockwise on the screen is a falling y.
    void pointTo(int step, double turn) {
        // With turn 1, step 1 gives an angle of 10 degrees and the point (943.2, 421.9): a little
        // to the left of the start and higher on the screen.
        const double angle = step * turn * 10 * std::numbers::pi / 180;
        const double x = 500 + 450 * std::cos(angle), y = 500 - 450 * std::sin(angle);
        if (GetParam().useMouse) {
            host.stage().deliverMouseMove(x, y);
        } else {
            host.stage().deliverTouchMove({1, x, y});
        }
    }
    void putDown() {
        if (GetParam().useMouse) {
            host.stage().deliverMouseMove(950, 500);
            host.tick(); // the previous mouse position is the one at the last roll-over
            host.stage().deliverMouseDown(950, 500);
        } else {
            host.stage().deliverTouchBegin({1, 950, 500});
        }
        // This tick rolls the press over, so that the next step is measured from the starting
        // point.
        host.tick();
    }
    void lift() {
        if (GetParam().useMouse) {
            host.stage().deliverMouseUp(0, 0);
        } else {
            host.stage().deliverTouchEnd({1, 0, 0});
        }
        host.tick();
    }
    // Both ends are included. The tick after each move matters: several moves within one frame
    // would count as one longer step.
    void circle(int from, int to, double turn) {
        for (int step = from; step <= to; ++step) {
            pointTo(step, turn);
            host.tick();
        }
    }
};

// After 28 steps the sum is about 985000 and nothing is shown; step 29 brings it to about 1020000
// and toggles. The sum then starts from zero, so step 57 is again one short and step 58 toggles
// back, which hides the text too.
TEST_P(CirclingTest, CounterClockwiseCirclingTogglesTheStatistics) {
    const CirclingCase& c = GetParam();
    putDown();
    circle(1, c.steps, c.turn);
    EXPECT_EQ(ctx.showStatCounter(), c.shown);
    EXPECT_EQ(host.debugOverlay().text.visible(), c.textVisible);
    if (c.shown) {
        EXPECT_NE(host.debugOverlay().text.text().find("CTX.onRender.dt"), std::string::npos);
    }
}

// The clockwise cases run 400 steps, more than thirteen times the 29 needed the other way, so a
// sum that ignored the direction would have toggled many times.
INSTANTIATE_TEST_SUITE_P(CTX, CirclingTest,
                         testing::Values(CirclingCase{"fingerJustShort", false, 1, 28, false, true},
                                         CirclingCase{"fingerPastTheThreshold", false, 1, 29, true, true},
                                         CirclingCase{"fingerSumStartsAgain", false, 1, 57, true, true},
                                         CirclingCase{"fingerSecondToggleHides", false, 1, 58, false, false},
                                         CirclingCase{"fingerClockwiseNever", false, -1, 400, false, true},
                                         CirclingCase{"mousePastTheThreshold", true, 1, 29, true, true},
                                         CirclingCase{"mouseClockwiseNever", true, -1, 400, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Runs once per case, but only the choice of finger or mouse matters here. Each half adds about
// 703000, which is below the threshold, while 40 steps on one sum would pass it.
TEST_P(CirclingTest, LiftingStartsTheSumAgain) {
    putDown();
    circle(1, 20, 1);
    lift();
    putDown();
    circle(1, 20, 1);
    EXPECT_FALSE(ctx.showStatCounter());
}

} // namespace
