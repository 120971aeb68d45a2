#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/DebugOutput.h"
#include "platform/InputEvents.h"
#include "platform/PlayMoments.h"
#include "platform/Signal.h"

namespace platform {

enum class StageAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class StageScaleMode { NoScale, ShowAll, ExactFit, NoBorder };
enum class StageQuality { Low, Medium, High, Best };

// The margins of the stage, in stage pixels, that a notch, rounded corners or a system bar may
// cover: what must be read or touched stays inside them.
struct StageInsets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    bool operator==(const StageInsets&) const = default;
};

// The application's window as the engine sees it: its size in pixels, its settings, the mouse
// position, and the events of the host (frame tick, resize, activation, input, uncaught errors).
//
// The engine side registers handlers and changes settings; the host side (the backends) reports
// what happened through the deliver... operations. Every delivery is an event boundary: an
// exception that escapes a handler goes to the uncaughtError handlers (or, when there are none,
// to the debug output) and the application goes on.
//
// The hosts lay the content out at the top-left corner without scaling whatever alignment and
// scale mode say: that is what the engine asks for, and the settings are kept for it to read.
class Stage {
public:
    explicit Stage(DebugOutput& debugOutput, int32_t width = 0, int32_t height = 0);

    // Engine side: events.
    Signal<> enterFrame;
    Signal<> resize;
    Signal<> activate;
    Signal<> deactivate;
    Signal<const std::string&> uncaughtError; // the error's message
    InputEvents input;
    // Emitted by the game, answered by the host.
    PlayMoments moments;

    int32_t stageWidth() const { return _width; }
    int32_t stageHeight() const { return _height; }
    double mouseX() const { return _mouseX; }
    double mouseY() const { return _mouseY; }
    bool active() const { return _active; }
    const StageInsets& safeInsets() const { return _safeInsets; }

    // Frames per second of enterFrame; kept within [0.01, 1000], NaN is ignored.
    double frameRate() const { return _frameRate; }
    void setFrameRate(double framesPerSecond);

    bool fullScreen() const { return _fullScreen; }
    void setFullScreen(bool fullScreen);

    StageAlign align() const { return _align; }
    void setAlign(StageAlign align) { _align = align; }
    StageScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(StageScaleMode scaleMode) { _scaleMode = scaleMode; }
    StageQuality quality() const { return _quality; }
    void setQuality(StageQuality quality) { _quality = quality; }
    // Touches are delivered as touch events only in TouchPoint mode.
    TouchInputMode touchInputMode() const { return _touchInputMode; }
    void setTouchInputMode(TouchInputMode mode) { _touchInputMode = mode; }

    // Host side. The host applies full-screen changes through this switch (none: it only
    // records the flag).
    void setFullScreenSwitch(std::function<void(bool)> fullScreenSwitch);
    void deliverFrame();
    void deliverResize(int32_t width, int32_t height);
    // A change of the safe insets is delivered as a resize, so that the layout follows it;
    // negative or NaN margins count as 0.
    void deliverSafeInsets(const StageInsets& insets);
    void deliverActivate();
    void deliverDeactivate();
    void deliverTouchBegin(const TouchEvent& event);
    void deliverTouchMove(const TouchEvent& event);
    void deliverTouchEnd(const TouchEvent& event);
    void deliverMouseDown(double x, double y);
    void deliverMouseUp(double x, double y);
    void deliverMouseMove(double x, double y);
    void deliverMouseWheel(double x, double y, int32_t delta);
    void deliverKeyDown(const KeyEvent& event);
    void deliverKeyUp(const KeyEvent& event);

    // Delivers any event of the platform (a GPU context, an ad) through the same boundary.
    template <class... Args>
    void deliver(const Signal<Args...>& signal, std::type_identity_t<Args>... args) {
        try {
            signal.emit(args...);
        } catch (...) {
            reportUncaught(std::current_exception());
        }
    }

private:
    void reportUncaught(const std::exception_ptr& error);
    void deliverTouch(const Signal<const TouchEvent&>& signal, const TouchEvent& event);
    void deliverMouse(const Signal<const MouseEvent&>& signal, double x, double y, int32_t delta);

    DebugOutput& _debugOutput;
    std::function<void(bool)> _fullScreenSwitch;
    int32_t _width;
    int32_t _height;
    double _mouseX = 0;
    double _mouseY = 0;
    StageInsets _safeInsets;
    bool _active = true;
    double _frameRate = 30;
    bool _fullScreen = false;
    StageAlign _align = StageAlign::Center;
    StageScaleMode _scaleMode = StageScaleMode::ShowAll;
    StageQuality _quality = StageQuality::High;
    TouchInputMode _touchInputMode = TouchInputMode::None;
};

} // namespace platform
