/*
 * Runs the game in an SDL window. The constructor opens the window, builds the services and the
 * core, and gives the stage its first size. run then loops: it drains SDL's events, lets the core
 * do its work between events, and either waits for the next frame or delivers it. Fingers go
 * through TouchIds and TapKeeper to the stage, while mouse and key events reach it directly and
 * also feed the touch emulation. Clocks are either live or latched once per frame, depending on
 * the options.
 */
#include "platform/sdl/SdlHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "platform/KeyCodes.h"
#include "platform/PlatformError.h"
#include "platform/sdl/SdlKeys.h"

namespace platform {
namespace {

// The language part of the first preferred locale, lower case; "en" when SDL knows none.
std::string preferredLanguage() {
    // Stays in place when SDL returns no list or an empty first entry. The name is copied before
    // the list is freed.
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && locales[0].language[0] != '\0') {
            language = locales[0].language;
            std::transform(language.begin(), language.end(), language.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        SDL_free(locales);
    }
    return language;
}

} // namespace

// Shrinks a size to the usable area, keeping its proportions and never enlarging it. For 600 by
// 1200 in 1920 by 900 the factor is 0.75, which gives 450 by 900. An empty area means the screen
// is unknown, and the size stays as asked.
SDL_Rect SdlHost::fitInside(int width, int height, const SDL_Rect& usable) {
    if (usable.w <= 0 || usable.h <= 0) {
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    }
    const double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, int(width * fit)),
            std::max(1, int(height * fit))};
}

SDL_Rect SdlHost::windowSize(const HostOptions& options) {
    // The offscreen driver has no screen to fit: its windows take the size asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "offscreen") {
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    }
    SDL_Rect screen{};
    if (options.fullScreen && SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
        // Made at the screen's size from the start: without a window manager a window asked to
        // fill the screen keeps the size it was made with.
        return screen;
    }
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0) {
        // Clears whatever the full-screen query above may have left, so that fitInside sees an
        // unknown screen.
        screen = {};
    }
    return fitInside(options.width, options.height, screen);
}

std::unique_ptr<SDL_Window, SdlHost::WindowDestroy> SdlHost::openWindow(const HostOptions& options) {
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | (options.fullScreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    const SDL_Rect size = windowSize(options);
    // Has to come before the first SDL_CreateWindow, which reads the GL attributes.
    SdlGlSurface::requestEs2();
    SDL_Window* window =
        SDL_CreateWindow("Lumadex", size.x, size.y, size.w, size.h, flags | SDL_WINDOW_OPENGL);
    if (!window) {
        // A window without GL still runs the frame loop, with whatever GPU the factory offers.
        window = SDL_CreateWindow("Lumadex", size.x, size.y, size.w, size.h, flags);
    }
    if (!window) {
        throw PlatformError(std::string("no window: ") + SDL_GetError());
    }
    return std::unique_ptr<SDL_Window, WindowDestroy>(window);
}

// Members are initialised in their declaration order, and many initialisers read earlier members:
// _glSurface needs _window, _frameClock needs _tick, _recorder needs _frameClock, and _core needs
// the clock, store, sound and links. Keep that order when changing the class. The GL surface stays
// null when the window was made without GL.
SdlHost::SdlHost(const HostOptions& options, DebugOutput& debugOutput, GpuMaker makeGpu)
    : _debugOutput(debugOutput), _makeGpu(std::move(makeGpu)), _window(openWindow(options)),
      _glSurface((SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_OPENGL)
                     ? SdlGlSurface::create(_window.get(), debugOutput)
                     : nullptr),
      _tick(options.tickMilliseconds), _frameClock(_tick ? static_cast<const Clock&>(_tickClock) : _clock),
      _recorder(options.record ? std::make_unique<SessionRecorder>(*options.record, _frameClock) : nullptr),
      _seed(options.seed.value_or(std::random_device{}())),
      _language(options.language.value_or(preferredLanguage())), _store(dataFolder(options), debugOutput),
      _sound(debugOutput, options.verbose), _links(debugOutput),
      _core(std::make_unique<HostCore>(
          options, HostCore::Services{debugOutput, gameClock(), _store, _sound, _links},
          HostCore::Device{_language, SDL_GetPlatform(), _seed},
          [this] { return _makeGpu(_glSurface.get(), platform().debugOverlay); })),
      _taps(_core->stage()), _emulation(_taps, _touchIds) {
    // Recording starts before the first resize below, so that the size is delivered while the
    // recorder is already listening.
    if (_recorder) {
        _recorder->start(options.sessionOptions(_language, _seed, _frameClock.wallClockStart()), stage());
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    stage().deliverResize(width, height);
    stage().setFullScreen(options.fullScreen);
    // Installed after the initial state is set, so setting that state cannot call back into
    // switchFullScreen.
    stage().setFullScreenSwitch([this](bool fullScreen) { switchFullScreen(fullScreen); });
}

SdlHost::~SdlHost() = default;

// Prefers the folder from the options, then SDL's per-user folder, and last a temporary one, which
// is reported because saves there may not last.
std::filesystem::path SdlHost::dataFolder(const HostOptions& options) const {
    if (options.dataFolder) {
        return *options.dataFolder;
    }
    if (char* path = SDL_GetPrefPath("Kolvenar", "Lumadex")) {
        std::filesystem::path folder(path);
        SDL_free(path);
        return folder;
    }
    std::filesystem::path fallback = std::filesystem::temp_directory_path() / "lumadex-data";
    _debugOutput.writeLine(std::string("no user data folder (") + SDL_GetError() + "); saving in " +
                           fallback.string());
    return fallback;
}

// The core keeps the returned choice for its whole life: the clock that stands still between
// frames when frames are latched, otherwise the live one.
const Clock& SdlHost::gameClock() const {
    if (framesLatched()) {
        return _frameClock;
    }
    return _clock;
}

void SdlHost::latchFrameClock() {
    // With a fixed tick, game time moves by exactly that amount per frame, however long the frame
    // really took. It must move before the latch, or the frame would see the previous time.
    if (_tick) {
        _tickClock.advance(*_tick);
    }
    _frameClock.latch();
    // What became due at the frame's time comes before the frame, as on the headless host.
    _core->betweenEvents();
}

void SdlHost::switchFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(_window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        _debugOutput.writeLine(std::string("full screen not switched: ") + SDL_GetError());
    }
}

int SdlHost::run() {
    _running = true;
    while (_running) {
        // Also when frames run later than the frame rate, which leaves no wait between them.
        processEvents();
        _core->betweenEvents();
        const double now = _clock.preciseMillisecondsSinceStart();
        // A fixed tick skips the pacing, so frames follow each other without waiting.
        if (!_tick && !_pacer.due(now, stage().frameRate())) {
            waitForFrame(_pacer.millisecondsUntilDue(now, stage().frameRate()));
            // Starts over instead of delivering at once, because an event may have ended the wait
            // before the frame was due.
            continue;
        }
        if (framesLatched()) {
            latchFrameClock();
        }
        stage().deliverFrame();
        // Must follow deliverFrame: the ends of quick taps are released here, after one frame has
        // seen the finger down.
        _taps.frameDelivered();
    }
    return 0;
}

// An event ends the wait early: it may raise the frame rate, which takes effect at once.
void SdlHost::waitForFrame(double milliseconds) {
    SDL_Event event;
    // Rounded up to whole milliseconds, so 7.2 waits 8 and the loop does not wake just short of
    // the frame. At least 1 keeps it from spinning on a zero timeout.
    if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(milliseconds))))) {
        // The wait has already taken this event off the queue, so it is handled before the rest is
        // drained.
        handle(event);
        processEvents();
    }
}

void SdlHost::processEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
        _core->betweenEvents();
    }
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
    // Only clears the flag. The events still queued, and possibly one more frame, are handled
    // before run returns.
    case SDL_QUIT: _running = false; break;
    case SDL_WINDOWEVENT: handleWindow(event.window); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleMouseButton(event.button); break;
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches. They are skipped here because the finger
        // events already arrive on their own.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            stage().deliverMouseMove(event.motion.x, event.motion.y);
            _emulation.pointerMoved(event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // A flipped wheel reports the opposite sign, so -1 becomes 1 and the stage gets one
            // convention.
            const int32_t delta =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            stage().deliverMouseWheel(stage().mouseX(), stage().mouseY(), delta);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event.key); break;
    default: break;
    }
}

void SdlHost::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    // SDL sends SIZE_CHANGED for every change of size but RESIZED only for changes from outside,
    // so correcting the shape here does not trigger another correction.
    case SDL_WINDOWEVENT_RESIZED: keepPortraitShape(event.data1, event.data2); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: followSize(event.data1, event.data2); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        // Restoring a window can bring both events; the check lets only the first one activate the
        // stage.
        if (!stage().active()) {
            stage().deliverActivate();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        // Releases that happen while the focus is elsewhere never arrive.
        _emulation.liftAll();
        if (stage().active()) {
            stage().deliverDeactivate();
        }
        break;
    default: break;
    }
}

// Trims whichever side is too long for the portrait ratio. If the ratio were 2 to 3, a 900 by 900
// window would become 600 by 900. Full screen and empty sizes are left alone.
void SdlHost::keepPortraitShape(int width, int height) {
    if (stage().fullScreen() || width <= 0 || height <= 0) {
        return;
    }
    const int portraitWidth = std::min(width, height * PORTRAIT_WIDTH / PORTRAIT_HEIGHT);
    const int portraitHeight = std::min(height, width * PORTRAIT_HEIGHT / PORTRAIT_WIDTH);
    // One pixel of difference is accepted, since the integer divisions round down.
    if (std::abs(portraitWidth - width) > 1 || std::abs(portraitHeight - height) > 1) {
        SDL_SetWindowSize(_window.get(), std::max(1, portraitWidth), std::max(1, portraitHeight));
        // Not every video driver reports a size it was told to take.
        SDL_GetWindowSize(_window.get(), &width, &height);
        followSize(width, height);
    }
}

void SdlHost::followSize(int width, int height) {
    // The same size can be reported twice, by an event and by keepPortraitShape; only a real
    // change reaches the stage.
    if (width != stage().stageWidth() || height != stage().stageHeight()) {
        stage().deliverResize(width, height);
    }
}

void SdlHost::handleFinger(const SDL_TouchFingerEvent& event) {
    // These are touches SDL makes out of the mouse, which handleMouseButton and the motion events
    // already cover.
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const auto device = static_cast<uint64_t>(event.touchId);
    const auto finger = static_cast<uint64_t>(event.fingerId);
    // SDL gives finger positions as fractions of the window: 0.5 on a stage 800 wide is 400.
    const double x = static_cast<double>(event.x) * stage().stageWidth();
    const double y = static_cast<double>(event.y) * stage().stageHeight();
    if (event.type == SDL_FINGERDOWN) {
        _taps.begin(TouchEvent{_touchIds.begin(device, finger), x, y});
    } else if (event.type == SDL_FINGERMOTION) {
        // A finger whose landing was never seen has no id, so its moves are dropped, and so is its
        // lift below.
        if (const auto id = _touchIds.find(device, finger)) {
            _taps.move(TouchEvent{*id, x, y});
        }
    } else if (const auto id = _touchIds.end(device, finger)) {
        _taps.end(TouchEvent{*id, x, y});
    }
}

void SdlHost::handleMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
        return;
    }
    // The emulated finger lands first, so the engine sees a touch rather than a mouse press.
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        _emulation.buttonDown(event.x, event.y);
        stage().deliverMouseDown(event.x, event.y);
    } else {
        _emulation.buttonUp(event.x, event.y);
        stage().deliverMouseUp(event.x, event.y);
    }
}

void SdlHost::handleKey(const SDL_KeyboardEvent& event) {
    if (event.type == SDL_KEYDOWN && event.keysym.sym == SDLK_ESCAPE) {
        // Nothing to save first: the game writes its store whenever a setting changes.
        _running = false;
        // The stage never sees this key press; run ends once its current pass is done.
        return;
    }
    const std::optional<uint32_t> keyCode = SdlKeys::keyCode(event.keysym.sym);
    // Keys without a mapping reach neither the emulation nor the stage.
    if (!keyCode) {
        return;
    }
    const KeyEvent key{*keyCode, KeyCodes::charCodeOf(*keyCode, (event.keysym.mod & KMOD_SHIFT) != 0)};
    if (event.type == SDL_KEYDOWN) {
        _emulation.keyDown(*keyCode);
        stage().deliverKeyDown(key);
    } else {
        _emulation.keyUp(*keyCode);
        stage().deliverKeyUp(key);
    }
}

} // namespace platform
