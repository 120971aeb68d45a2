/*
 * Runs the SDL host against events pushed into SDL's queue and checks what reaches the stage, the
 * engine and the window. The fixture builds a host with a recording GPU and writes stage events as
 * short strings into a log. Pushed events wait in the queue until a test calls processEvents,
 * which handles them without a frame, or run, which also ticks frames until something stops it.
 * Tests that call run therefore arrange the stop beforehand, from a listener or with a queued
 * event.
 */
#include "platform/sdl/SdlGlWindow.h"
#include "platform/sdl/SdlHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "game/Main.h"
#include "orvik/CTX.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"

using platform::SdlHost;
using testing::ElementsAre;

namespace {

// The real SDL host on the offscreen video driver (the test environment sets it), fed through
// SDL's own event queue; the stage's events are written down in order.
class SdlHostTest : public testing::Test {
protected:
    // The data folder has to be in the options before the host is built from them. The GPU factory
    // ignores the surface it is offered and returns a recording GPU, so no test draws through
    // OpenGL.
    SdlHostTest() {
        options.dataFolder = data.path();
        host = std::make_unique<SdlHost>(options, output,
                                         [](platform::GlSurface*, const platform::DebugOverlay&) {
                                             return std::make_unique<platform::RecordingGpu>();
                                         });
        platform::Stage& stage = host->platform().stage;
        stage.setTouchInputMode(platform::TouchInputMode::TouchPoint);
        // Builds one listener per kind of touch. The listener outlives this constructor, so it
        // captures `kind` by value; the pointer stays valid because it points to a string literal.
        const auto touch = [this](const char* kind) {
            return [this, kind](const platform::TouchEvent& e) {
                log.push_back(std::string(kind) + " " + std::to_string(e.touchPointID) + " " +
                              position(e.stageX, e.stageY));
            };
        };
        stage.input.touchBegin.add(touch("touch-begin"));
        stage.input.touchMove.add(touch("touch-move"));
        stage.input.touchEnd.add(touch("touch-end"));
        stage.input.mouseDown.add([this](const platform::MouseEvent& e) {
            log.push_back("mouse-down " + position(e.stageX, e.stageY));
        });
        stage.input.keyDown.add([this](const platform::KeyEvent& e) {
            log.push_back("key-down " + std::to_string(e.keyCode) + " " + std::to_string(e.charCode));
        });
        stage.activate.add([this] { log.push_back("activate"); });
        stage.deactivate.add([this] { log.push_back("deactivate"); });
    }

    // Fractions are cut off, so the expected strings hold whole pixels.
    static std::string position(double x, double y) {
        return std::to_string(int(x)) + "," + std::to_string(int(y));
    }

    // x and y are fractions of the window, as SDL reports fingers: 0.5, 0.25 on the 540 × 960
    // stage becomes 270,240. A failed ASSERT leaves only this helper, and the test that called it
    // carries on.
    void pushFinger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = host->windowId();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void pushWindow(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = host->windowId();
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Unlike fingers, the mouse is given in window coordinates, not fractions.
    void pushMouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.windowID = host->windowId();
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Only the symbol and the modifiers are filled in; the scancode stays 0, so the tests reach
    // the host through the symbol alone.
    void pushKey(Uint32 type, SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = symbol;
        event.key.keysym.mod = modifiers;
        event.key.windowID = host->windowId();
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    TempFolder data;
    platform::HostOptions options;
    // Declared before the host that is given it, so it is destroyed after the host.
    platform::RecordingDebugOutput output;
    std::unique_ptr<SdlHost> host;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SdlHostTest, OpensAPhoneSizedWindowWithAnOpenGlSurface) {
    EXPECT_EQ(host->platform().stage.stageWidth(), 540);
    EXPECT_EQ(host->platform().stage.stageHeight(), 960);
    ASSERT_NE(host->glSurface(), nullptr);
    EXPECT_NE(host->glSurface()->procAddress("glClear"), nullptr);
    EXPECT_FALSE(host->platform().ads.isSupported());
}

// Asked for a window larger than the screen, it gets the largest of that shape that fits.
TEST(SdlHostWindow, NeverOpensLargerThanTheUsableScreen) {
    struct Case {
        int width, height;
        SDL_Rect usable;
        int expectedWidth, expectedHeight;
    };
    // The tighter side sets the scale and the other is cut to whole pixels: 540 × 960 in 1366 ×
    // 728 gives 540 * 728 / 960 = 409.5, so 409. An empty usable area leaves the size as asked.
    const Case cases[] = {
        {540, 960, {0, 0, 1920, 1050}, 540, 960},     // fits as it is
        {8192, 8192, {0, 0, 1920, 1050}, 1050, 1050}, // too large both ways
        {540, 960, {0, 0, 1366, 728}, 409, 728},      // a laptop: too tall
        {2000, 900, {0, 0, 1000, 2000}, 1000, 450},   // too wide
        {540, 960, {0, 0, 0, 0}, 540, 960},           // no screen known
    };
    for (const Case& c : cases) {
        const SDL_Rect fitted = SdlHost::fitInside(c.width, c.height, c.usable);
        EXPECT_EQ(fitted.w, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fitted.h, c.expectedHeight) << c.width << "x" << c.height;
    }
}

// A touch is known by device and finger together: finger 1000 on device 4 gets id 3, although
// finger 1000 on device 3 already has id 1. The motion of finger 9, which never went down, leaves
// no entry.
TEST_F(SdlHostTest, FingersBecomeTouchesWithStableIdsInStagePixels) {
    pushFinger(SDL_FINGERDOWN, 3, 1000, 0.5f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 3, 2000, 0.1f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 3, 1000, 0.25f, 0.75f);
    pushFinger(SDL_FINGERUP, 3, 1000, 0.25f, 0.75f);
    pushFinger(SDL_FINGERDOWN, 4, 1000, 1.0f, 1.0f);
    pushFinger(SDL_FINGERMOTION, 9, 9, 0.0f, 0.0f);
    pushFinger(SDL_FINGERUP, 3, 2000, 0.1f, 0.5f);
    host->processEvents();
    EXPECT_THAT(log, ElementsAre("touch-begin 1 270,240", "touch-begin 2 54,480", "touch-move 1 135,720",
                                 "touch-begin 3 540,960"));
    // No frame has seen those two fingers down yet: they end right after the next one.
    host->platform().stage.enterFrame.add([this] {
        log.emplace_back("frame");
        host->stop();
    });
    // The stop comes from inside the frame, yet both held-back ends are still delivered before run
    // returns, at the last position of each finger.
    host->run();
    EXPECT_THAT(log,
                ElementsAre("touch-begin 1 270,240", "touch-begin 2 54,480", "touch-move 1 135,720",
                            "touch-begin 3 540,960", "frame", "touch-end 1 135,720", "touch-end 2 54,480"));
}

// Losing focus and being minimized count as one deactivation, and being restored and regaining
// focus as one activation, so listeners see a single pair.
TEST_F(SdlHostTest, FocusLossDeactivatesAndFocusBackActivatesOnce) {
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    host->processEvents();
    EXPECT_THAT(log, ElementsAre("deactivate", "activate"));
}

// The z key begins a touch at the last left press, 10,20, besides sending its key event; the right
// button neither begins a touch nor moves that point. Key codes are those of the capital letter
// while the character follows shift: z gives 90 and 122, shifted t gives 84 and 84. The GUI key
// leaves no entry.
TEST_F(SdlHostTest, LeftButtonAndKeysEmulateFingersAndKeysKeepTheirCodes) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40);
    pushKey(SDL_KEYDOWN, SDLK_z);
    pushKey(SDL_KEYDOWN, SDLK_t, KMOD_LSHIFT);
    pushKey(SDL_KEYDOWN, SDLK_LGUI);
    host->processEvents();
    EXPECT_THAT(log, ElementsAre("touch-begin 1 10,20", "mouse-down 10,20", "touch-begin 2 10,20",
                                 "key-down 90 122", "key-down 84 84"));
}

TEST_F(SdlHostTest, TheEngineSeesFingersInTheOrderTheyBeganAndFocusSwitchesTheFrameRate) {
    CTX::resetForTests();
    Main::resetForTests();
    {
        // The inner braces destroy `main` before the last reset of the context, so the next test
        // starts without either.
        const Main main(host->platform());
        std::vector<int32_t> touchIds;
        int frames = 0;
        CTX::ctx().addRenderCallback([&] {
            // Overwritten on each frame, so the check sees the list of the third frame. By then id
            // 1, which was released before the first frame, has ended, and ids 2 and 3 remain in
            // the order they began, not in the order of SDL's finger numbers.
            touchIds = CTX::ctx().input().touchIdList();
            if (++frames == 3) {
                host->stop();
            }
        });
        pushFinger(SDL_FINGERDOWN, 3, 2000, 0.5f, 0.5f);
        pushFinger(SDL_FINGERDOWN, 3, 1000, 0.1f, 0.1f);
        pushFinger(SDL_FINGERDOWN, 5, 7, 0.9f, 0.9f);
        pushFinger(SDL_FINGERUP, 3, 2000, 0.5f, 0.5f);
        host->run();
        EXPECT_THAT(touchIds, ElementsAre(2, 3));

        platform::Stage& stage = host->platform().stage;
        pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        // The frame rate has to change while the event is handled; no frame runs between the push
        // and the check.
        host->processEvents();
        EXPECT_EQ(stage.frameRate(), Main::INACTIVE_FRAME_RATE);
        pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        host->processEvents();
        EXPECT_EQ(stage.frameRate(), Main::ACTIVE_FRAME_RATE);
    }
    CTX::resetForTests();
}

TEST_F(SdlHostTest, FramesSlowerThanTheFrameRateStillTakeInput) {
    platform::Stage& stage = host->platform().stage;
    stage.setFrameRate(100);
    int frames = 0;
    stage.enterFrame.add([&] {
        // A frame rate of 100 allows 10 ms a frame, so with 15 ms of work each the loop has no
        // time to spare. Input read only while waiting for the next frame would never arrive.
        SDL_Delay(15);
        if (++frames == 2) pushFinger(SDL_FINGERDOWN, 3, 1000, 0.5f, 0.25f);
        if (frames == 4) host->stop();
    });
    host->run();
    EXPECT_THAT(log, ElementsAre("touch-begin 1 270,240"));
}

TEST_F(SdlHostTest, RunsFramesAtTheStageFrameRateUntilStopped) {
    platform::Stage& stage = host->platform().stage;
    stage.setFrameRate(100);
    int frames = 0;
    stage.enterFrame.add([&] {
        if (++frames == 10) {
            host->stop();
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(host->run(), 0);
    // Ten frames at 100 a second span nine periods of 10 ms, so 90 ms; the limit below leaves one
    // millisecond of slack.
    EXPECT_EQ(frames, 10);
    // Nine periods at least lie between the first tick and the tenth.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(89));
}

TEST_F(SdlHostTest, TheContextTheEngineAsksForArrivesInTheLoop) {
    platform::GpuLayer& layer = host->platform().gpuLayer;
    int created = 0;
    // Added before the request, so the event can't be missed. This listener is also the only thing
    // that ends the run: if no context came, the test would hang rather than fail.
    layer.contextCreated.add([&] {
        ++created;
        host->stop();
    });
    layer.requestContext();
    host->run();
    EXPECT_EQ(created, 1);
    EXPECT_NE(layer.context(), nullptr);
}

TEST_F(SdlHostTest, QuitAndEscapeEndTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host->run(), 0);

    // The same host runs a second time after a quit, so the first end must not stick. Escape is
    // used up by the host: the empty log shows that no key event reached the stage.
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(host->run(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SdlHostTest, AResizedWindowTakesThePortraitShapeBackAndTheStageFollows) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // The shape kept is 9:16. 800 × 800 is too wide, so the width becomes 800 * 9 / 16 = 450; 540
    // × 1200 is too tall, so the height becomes 540 * 16 / 9 = 960. One host goes through all the
    // cases, each starting from the size the last one left.
    for (const Case c : {Case{800, 800, 450, 800}, Case{540, 1200, 540, 960}, Case{360, 640, 360, 640}}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_RESIZED;
        event.window.data1 = c.width;
        event.window.data2 = c.height;
        event.window.windowID = host->windowId();
        // The pushed event only reports a size, so the real window is resized as well and the two
        // agree when the host handles the event.
        SDL_SetWindowSize(SDL_GetWindowFromID(host->windowId()), c.width, c.height);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        host->processEvents();
        const platform::Stage& stage = host->platform().stage;
        EXPECT_EQ(stage.stageWidth(), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(stage.stageHeight(), c.expectedHeight) << c.width << " x " << c.height;
    }
}

// Uses the window without a host; looking up a function by name shows that its surface reaches an
// OpenGL library.
TEST(SdlGlWindow, GivesAHiddenGlSurfaceOfTheAskedSize) {
    platform::RecordingDebugOutput output;
    platform::SdlGlWindow window(64, 32, output);
    EXPECT_EQ(window.surface().drawableWidth(), 64);
    EXPECT_EQ(window.surface().drawableHeight(), 32);
    EXPECT_NE(window.surface().procAddress("glReadPixels"), nullptr);
}
