#pragma once

#include "orvik/CTXBatch.h"
#include "orvik/InputState.h"
#include "orvik/StatCounter.h"
#include "orvik/math/V3.h"
#include "platform/gpu/GpuTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Gpu;
class GpuTexture;
class Stage;
struct Platform;
} // namespace platform

class CTXManaged;
class CTXShaderProgram;

// The engine's one context: binds the engine to the platform's stage, takes up the GPU context and
// runs the frame loop (measure, clear, render callbacks last registered first, key callbacks,
// present, input roll-over). Around it: screen size, frame counter and rate, app-state and key
// callbacks, the registry of GPU resources, cached blend and depth state, the current shader, the
// debug overlays and the frame statistics that a counter-clockwise circling gesture shows.
class CTX {
public:
    using Callback = std::function<void()>;
    using CallbackId = uint64_t;
    using AppStateCallback = std::function<void(bool active)>;
    using KeyCallback = std::function<void(const std::string& keyName)>;

    static constexpr int32_t CLEARED_SAMPLERS = 8;
    static constexpr int32_t CLEARED_VERTEX_SLOTS = 8;
    static constexpr double DEBUG_CIRCLING_THRESHOLD = 1000000;

    static StatCounter statCounter;

    static CTX& ctx();
    // The clock the frame function reads, in whole milliseconds. init sets it to the platform's clock
    // since start unless one was set before; replaceable at any time.
    static void setFrameClock(std::function<int64_t()> clock) { _frameClock = std::move(clock); }
    // The current GPU context; nullptr until the platform has created one.
    static platform::Gpu* gpuContext();
    // nullptr before init.
    static platform::Stage* stage();
    // A second call only empties the callback lists.
    static void init(platform::Platform& platform, int32_t antialias = 0);
    // The host is about to go with its platform: the engine forgets both, so that resources
    // released afterwards (statics at exit) leave the GPU alone; the GPU frees what it holds.
    static void detachPlatform();
    // A fresh instance, statistics and clock, for tests. The platform given to init before must
    // deliver no more events.
    static void resetForTests();

    CTX(const CTX&) = delete;
    CTX& operator=(const CTX&) = delete;

    // The same function may be added twice; each addition has its own id.
    CallbackId addRenderCallback(Callback fn);
    // Nothing for an id that is not registered.
    void removeRenderCallback(CallbackId id);
    // f(false) on every deactivation, f(true) on every activation, in registration order.
    void addAppStateCallback(AppStateCallback f);
    // Called in the first full frame after the key named `key` in the platform's table of key codes
    // went down; a name the table does not hold never fires.
    void onKeyActivated(const std::string& key, KeyCallback callback);
    void onKeyActivated(const std::string& key, Callback callback);

    // `register` is a C++ keyword.
    void registerManaged(CTXManaged& managed);
    void unregisterManaged(CTXManaged& managed);
    const std::vector<CTXManaged*>& managedList() const { return _managedList; }

    // Reach the GPU only when they change, after the batch has drawn what it holds.
    void setBlendMode(platform::BlendFactor src, platform::BlendFactor dst);
    void setDepthTest(bool mask, platform::CompareMode mode);
    void setCulling(platform::TriangleFace face);
    // Draws into the texture from now on, or into the back buffer for none.
    void setRenderTarget(platform::GpuTexture* texture);

    // The quads of the frame, drawn in as few draws as the state changes allow.
    CTXBatch& batch() { return _batch; }

    void setCurrentShader(CTXShaderProgram* shader) { _currentShader = shader; }
    CTXShaderProgram* getCurrentShader() const { return _currentShader; }
    // Unbinds the textures of samplers 0 to 7 and the vertex buffers of slots 0 to 7.
    void clearAllBinds();

    // Shows `text` unless it is the text given last.
    void setDebugText(const std::string& text);
    bool debugTextVisible() const;
    void setDebugTextVisible(bool visible);
    void drawDebugLine(uint32_t color, double width, double x1, double y1, double x2, double y2);
    void drawDebugCircle(uint32_t col, double rad, double x, double y);
    // Writes the values, separated by blanks, as one line of the debug output.
    template <class... Values>
    void log(const Values&... values);
    void requestFullScreen();

    InputState& input() { return _input; }
    const InputState& input() const { return _input; }

    int32_t antialias() const { return _antialias; }
    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    int32_t frame() const { return _frame; }
    int32_t currentFPS() const { return _currentFPS; }
    // Milliseconds between the previous frame tick and this one; 0 at the first tick, NaN before.
    double dtFrame() const { return _dtFrame; }
    // Back-buffer clear colour: x red, y green, z blue.
    V3& clearColor() { return _clearColor; }
    bool showStatCounter() const { return _showStatCounter; }
    void setShowStatCounter(bool show) { _showStatCounter = show; }

private:
    static std::function<int64_t()> _frameClock;
    struct RenderCallback {
        CallbackId id;
        Callback fn;
        bool removed = false;
    };
    struct KeyCallbacks {
        std::optional<uint32_t> keyCode;
        std::deque<KeyCallback> callbacks;
    };

    CTX();
    void reset();
    void listenTo(platform::Platform& platform);
    void onContextCreated();
    void recoverResources();
    void onResize();
    void onRender();
    void callRenderCallbacks();
    void callKeyCallbacks();
    void callAppStateCallbacks(bool active);
    void countFrameRate(int64_t t0);
    void checkDebugActionActivate();
    void toggleStatCounter();
    void writeDebugLine(const std::string& line);
    bool gpuUsable() const;

    platform::Platform* _platform = nullptr;
    int32_t _antialias = 0;
    platform::Gpu* _gpu = nullptr;
    std::vector<CTXManaged*> _managedList;
    // Deques keep a running callback in place while another is appended.
    std::deque<RenderCallback> _renderCallbackList;
    CallbackId _nextCallbackId = 1;
    bool _callingRenderCallbacks = false;
    int32_t _width = 0;
    int32_t _height = 0;
    CTXShaderProgram* _currentShader = nullptr;
    int32_t _frame = 0;
    int32_t _fpsFrameCount = 0;
    int64_t _fpsWindowStart = 0;
    double _dtFrame;
    // Empty until the first tick, so that a tick at clock value 0 still counts as one.
    std::optional<int64_t> _previousFrameTime;
    int32_t _currentFPS = 0;
    std::string _previousDebugText;
    std::string _statText;
    std::optional<std::pair<platform::BlendFactor, platform::BlendFactor>> _blendCache;
    std::optional<std::pair<bool, platform::CompareMode>> _depthCache;
    std::optional<platform::TriangleFace> _cullingCache;
    CTXBatch _batch;
    double _debugCirclingAngle = 0;
    bool _showStatCounter = false;
    InputState _input{_frame};
    V3 _clearColor;
    std::deque<AppStateCallback> _appStateCallbacks;
    std::map<std::string, KeyCallbacks, std::less<>> _keycallbacks;
    V3 _gestureCurrent;
    V3 _gesturePrevious;
};

template <class... Values>
void CTX::log(const Values&... values) {
    std::ostringstream line;
    const char* separator = "";
    ((line << separator << values, separator = " "), ...);
    writeDebugLine(line.str());
}
