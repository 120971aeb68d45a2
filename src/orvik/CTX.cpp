/*
 * Keeps the one engine context and drives it from platform events. init binds the platform and has
 * listenTo install the handlers; from then on an enter-frame event runs onRender, which measures
 * the time, clears, runs the callbacks, lets the batch draw, presents and rolls the input over.
 * Blend, depth and culling setters compare with a cache and flush the batch before they touch the
 * GPU, so waiting quads are drawn under the state they were added in. When a GPU context arrives,
 * onContextCreated empties those caches, sizes the back buffer and, if it replaces another, has
 * the registered resources recover.
 */
#include "orvik/CTX.h"

#include "orvik/resources/CTXManaged.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace {

// A function-local static is built at its first use, so other static objects can reach the context
// while they are being constructed.
std::unique_ptr<CTX>& instance() {
    static std::unique_ptr<CTX> ctx;
    return ctx;
}

constexpr int64_t FPS_WINDOW_MS = 1000;

} // namespace

std::function<int64_t()> CTX::_frameClock;
StatCounter CTX::statCounter;

CTX::CTX() : _dtFrame(std::numeric_limits<double>::quiet_NaN()) {}

CTX& CTX::ctx() {
    std::unique_ptr<CTX>& ctx = instance();
    // The constructor is private, which std::make_unique could not call.
    if (!ctx) ctx.reset(new CTX());
    return *ctx;
}

platform::Gpu* CTX::gpuContext() { return ctx()._gpu; }

platform::Stage* CTX::stage() {
    platform::Platform* known = ctx()._platform;
    return known ? &known->stage : nullptr;
}

void CTX::init(platform::Platform& platform, int32_t antialias) {
    CTX& context = ctx();
    // Comes before the test for a known platform, so a repeated call empties the callback lists
    // and then stops. Going on would add the handlers twice and run two frames per tick; the
    // platform and antialias of the repeated call are ignored.
    context.reset();
    if (context._platform) return;

    platform::DebugOverlay& overlay = platform.debugOverlay;
    overlay.canvas.putOnStage();
    context._antialias = antialias;
    context._platform = &platform;
    context._input.setStage(&platform.stage);
    overlay.text.setFont("Consolas");
    overlay.text.setRgb(0xFF0000);
    overlay.text.setMouseEnabled(false);
    overlay.text.putOnStage();
    // A clock set beforehand stays. This one refers to the platform's device, so it may be called
    // only while that platform lives.
    if (!_frameClock) _frameClock = [&device = platform.device] { return device.millisecondsSinceStart(); };

    platform::Stage& stage = platform.stage;
    stage.setQuality(platform::StageQuality::Low);
    stage.setAlign(platform::StageAlign::TopLeft);
    stage.setScaleMode(platform::StageScaleMode::NoScale);
    context.listenTo(platform);
}

// The handlers stay registered and onRender uses _platform without testing it, so no stage event
// may follow until init has bound a platform again.
void CTX::detachPlatform() {
    CTX& context = ctx();
    context._gpu = nullptr;
    context._platform = nullptr;
}

void CTX::resetForTests() {
    instance().reset();
    statCounter = StatCounter();
    // init keeps a clock that is already set, so without this the next instance would go on
    // reading the old platform's device.
    _frameClock = nullptr;
}

// Handlers reach the instance through ctx(), so none keeps a pointer into a replaced instance.
void CTX::listenTo(platform::Platform& platform) {
    // Added before the request, so that a context delivered at once is not missed;
    // onContextCreated needs _platform, which init has stored by then.
    platform.gpuLayer.contextCreated.add([] { ctx().onContextCreated(); });
    platform.gpuLayer.requestContext();

    platform::Stage& stage = platform.stage;
    stage.enterFrame.add([] { ctx().onRender(); });
    stage.resize.add([] { ctx().onResize(); });
    platform::InputEvents& events = stage.input;
    events.keyDown.add([](const platform::KeyEvent& e) { ctx()._input.onKeyDown(e.keyCode, e.charCode); });
    events.keyUp.add([](const platform::KeyEvent& e) { ctx()._input.onKeyUp(e.keyCode, e.charCode); });
    stage.deactivate.add([] { ctx().callAppStateCallbacks(false); });
    stage.activate.add([] { ctx().callAppStateCallbacks(true); });
    stage.setTouchInputMode(platform::TouchInputMode::TouchPoint);

    // Mouse moves need no handler: the mouse position is read from the stage when asked.
    events.touchBegin.add(
        [](const platform::TouchEvent& e) { ctx()._input.onTouchBegin(e.touchPointID, e.stageX, e.stageY); });
    events.touchEnd.add([](const platform::TouchEvent& e) { ctx()._input.onTouchEnd(e.touchPointID); });
    events.touchMove.add(
        [](const platform::TouchEvent& e) { ctx()._input.onTouchMove(e.touchPointID, e.stageX, e.stageY); });
    events.mouseDown.add([](const platform::MouseEvent&) { ctx()._input.onMouseDown(); });
    events.mouseUp.add([](const platform::MouseEvent&) { ctx()._input.onMouseUp(); });
    events.mouseWheel.add([](const platform::MouseEvent& e) { ctx()._input.onMouseWheel(e.delta); });
}

// Empties callbacks only: the resource registry, the GPU state caches and the platform binding
// survive a repeated init.
void CTX::reset() {
    _renderCallbackList.clear();
    _appStateCallbacks.clear();
    _keycallbacks.clear();
}

// A new context starts with the GPU's default blend and depth state, so the caches of the old one
// no longer tell what the GPU has.
void CTX::onContextCreated() {
    platform::Gpu* replaced = _gpu;
    _gpu = _platform->gpuLayer.context();
    _blendCache.reset();
    _depthCache.reset();
    _cullingCache.reset();
    _batch.forgetGpuObjects();
    onResize();
    // The first context has nothing to recover, and the same pointer delivered again does not
    // count as a replacement. By now _gpu is the new context, in which the resources make their
    // objects.
    if (replaced && replaced != _gpu) recoverResources();
}

// Every live resource makes its GPU objects again in the new context: meshes and programs at
// their next bind, textures at once from the pixels they keep. One that fails is logged and the
// others go on.
void CTX::recoverResources() {
    // Goes by index and reads the size again at each step, so a resource registered during
    // recover() neither invalidates the loop nor is passed over.
    for (std::size_t i = 0; i < _managedList.size(); ++i) {
        try {
            _managedList[i]->recover();
        } catch (const std::exception& error) {
            writeDebugLine(std::string("resource recovery failed: ") + error.what());
        }
    }
}

void CTX::onResize() {
    // A resize before the first context is skipped without loss, because onContextCreated calls
    // this again and reads the size then.
    if (!_gpu) return;
    _width = _platform->stage.stageWidth();
    _height = _platform->stage.stageHeight();
    try {
        _gpu->configureBackBuffer(_width, _height, _antialias, true);
    } catch (const std::exception& error) {
        writeDebugLine(std::string("configureBackBuffer failed: ") + error.what());
    }
    _platform->debugOverlay.text.setSize(_width, _height);
}

// A context can be disposed while _gpu still points to it; that lasts until onContextCreated takes
// up another.
bool CTX::gpuUsable() const { return _gpu && !_gpu->disposed(); }

void CTX::onRender() {
    checkDebugActionActivate();
    // Debug lines and circles therefore last for one tick and have to be drawn again in the next.
    _platform->debugOverlay.canvas.clear();

    const int64_t t0 = _frameClock();
    // Ticks at 1000 and 1016 give 16; the first tick has no predecessor and gives 0.
    _dtFrame = _previousFrameTime ? double(t0 - *_previousFrameTime) : 0.0;
    _previousFrameTime = t0;
    // Time is measured before this return, so the first frame after a lost context does not see
    // the whole gap as its dtFrame. Callbacks, input roll-over and frame counter stand still
    // meanwhile.
    if (!gpuUsable()) return;

    countFrameRate(t0);
    _input.markPressStart();
    _gpu->clear(_clearColor.x, _clearColor.y, _clearColor.z);
    callRenderCallbacks();
    callKeyCallbacks();
    // After both kinds of callbacks and before present, so that quads added by either still reach
    // this frame.
    _batch.endFrame();
    _gpu->present();
    // Only after the callbacks, which compare this frame's input with the previous one.
    _input.rollOver();
    _frame += 1;
    statCounter.inc("CTX.onRender.dt", double(_platform->device.millisecondsSinceStart() - t0));
    if (_showStatCounter) {
        statCounter.writeTo(_statText);
        setDebugText(_statText);
        setDebugTextVisible(true);
    }
}

// The rate changes only when a window of at least FPS_WINDOW_MS closes, which also keeps the
// divisor above zero. 61 frames in 1016 ms give 61 * 1000 / 1016 = 60, rounded down; the product
// is taken in 64 bits.
void CTX::countFrameRate(int64_t t0) {
    _fpsFrameCount += 1;
    const int64_t window = t0 - _fpsWindowStart;
    if (window < FPS_WINDOW_MS) return;
    _currentFPS = static_cast<int32_t>(int64_t(_fpsFrameCount) * 1000 / window);
    _fpsWindowStart = t0;
    _fpsFrameCount = 0;
}

// Last registered first. Callbacks added meanwhile wait for the next frame; removed ones are only
// marked, so that no callback is destroyed while it runs, and are dropped afterwards.
void CTX::callRenderCallbacks() {
    // The clean-up sits in a destructor so that it also runs when a callback throws; otherwise the
    // flag would stay set and later removals would only be marked.
    struct Sweep {
        CTX& ctx;
        ~Sweep() {
            ctx._callingRenderCallbacks = false;
            std::erase_if(ctx._renderCallbackList, [](const RenderCallback& c) { return c.removed; });
        }
    } sweep{*this};
    _callingRenderCallbacks = true;
    // With three callbacks the order is 2, 1, 0; one added meanwhile gets index 3, which the loop
    // has already passed. Removal by marking keeps the remaining indices valid.
    for (size_t i = _renderCallbackList.size(); i-- > 0;) {
        if (!_renderCallbackList[i].removed) _renderCallbackList[i].fn();
    }
}

void CTX::callKeyCallbacks() {
    for (auto& [name, keyCallbacks] : _keycallbacks) {
        if (!keyCallbacks.keyCode || !_input.wasKeyCodeActivated(*keyCallbacks.keyCode)) continue;
        // Counted beforehand, so a callback added for this key by another one waits for a later
        // frame. Adding a key to the map leaves the loop's iterator valid, and the deque keeps the
        // running callback in place.
        const size_t count = keyCallbacks.callbacks.size();
        for (size_t i = 0; i < count; ++i) keyCallbacks.callbacks[i](name);
    }
}

void CTX::callAppStateCallbacks(bool active) {
    const size_t count = _appStateCallbacks.size();
    for (size_t i = 0; i < count; ++i) _appStateCallbacks[i](active);
}

CTX::CallbackId CTX::addRenderCallback(Callback fn) {
    // Ids count up and are not reused within an instance, so an outdated id cannot remove a later
    // callback.
    const CallbackId id = _nextCallbackId++;
    _renderCallbackList.push_back({id, std::move(fn)});
    return id;
}

void CTX::removeRenderCallback(CallbackId id) {
    const auto found = std::find_if(_renderCallbackList.begin(), _renderCallbackList.end(),
                                    [id](const RenderCallback& c) { return c.id == id && !c.removed; });
    if (found == _renderCallbackList.end()) return;
    // Erasing during the loop would shift the indices and could destroy the very function that is
    // running.
    if (_callingRenderCallbacks) {
        found->removed = true;
    } else {
        _renderCallbackList.erase(found);
    }
}

void CTX::addAppStateCallback(AppStateCallback f) { _appStateCallbacks.push_back(std::move(f)); }

void CTX::onKeyActivated(const std::string& key, KeyCallback callback) {
    auto found = _keycallbacks.find(key);
    if (found == _keycallbacks.end()) {
        // The name is looked up once, at its first registration; an unknown name leaves keyCode
        // empty, and callKeyCallbacks skips it.
        found = _keycallbacks.emplace(key, KeyCallbacks{platform::KeyCodes::byName(key), {}}).first;
    }
    found->second.callbacks.push_back(std::move(callback));
}

void CTX::onKeyActivated(const std::string& key, Callback callback) {
    onKeyActivated(key, KeyCallback([callback = std::move(callback)](const std::string&) { callback(); }));
}

// Keeps a plain pointer without owning it: a resource must unregister before it is destroyed, or
// recoverResources would follow a dangling pointer.
void CTX::registerManaged(CTXManaged& managed) { _managedList.push_back(&managed); }

void CTX::unregisterManaged(CTXManaged& managed) {
    const auto found = std::find(_managedList.begin(), _managedList.end(), &managed);
    if (found != _managedList.end()) _managedList.erase(found);
}

// An empty cache equals no pair, so the first call after a new context always reaches the GPU.
// Without a GPU nothing is remembered, and the mode has to be set again once there is one.
void CTX::setBlendMode(platform::BlendFactor src, platform::BlendFactor dst) {
    if (!_gpu || _blendCache == std::pair(src, dst)) return;
    _batch.flush();
    _gpu->setBlendFactors(src, dst);
    _blendCache = std::pair(src, dst);
}

void CTX::setDepthTest(bool mask, platform::CompareMode mode) {
    if (!_gpu || _depthCache == std::pair(mask, mode)) return;
    _batch.flush();
    _depthCache = std::pair(mask, mode);
    _gpu->setDepthTest(mask, mode);
}

void CTX::setCulling(platform::TriangleFace face) {
    if (!_gpu || _cullingCache == face) return;
    _batch.flush();
    _cullingCache = face;
    _gpu->setCulling(face);
}

// Has no cache: with a GPU, even the same target is set again and ends the current run of quads,
// which belong to the target in force when they were added.
void CTX::setRenderTarget(platform::GpuTexture* texture) {
    if (!_gpu) return;
    _batch.flush();
    if (texture) {
        _gpu->setRenderToTexture(*texture);
    } else {
        _gpu->setRenderToBackBuffer();
    }
}

// Needs no flush, because the batch binds its own texture and vertex buffer whenever it draws.
void CTX::clearAllBinds() {
    if (!_gpu) return;
    for (int32_t sampler = 0; sampler < CLEARED_SAMPLERS; ++sampler) _gpu->setTextureAt(sampler, nullptr);
    for (int32_t slot = 0; slot < CLEARED_VERTEX_SLOTS; ++slot) _gpu->setVertexBufferAt(slot, nullptr);
}

void CTX::setDebugText(const std::string& text) {
    if (text == _previousDebugText) return;
    _previousDebugText = text;
    if (_platform) _platform->debugOverlay.text.setText(text);
}

bool CTX::debugTextVisible() const { return _platform && _platform->debugOverlay.text.visible(); }

void CTX::setDebugTextVisible(bool visible) {
    if (_platform) _platform->debugOverlay.text.setVisible(visible);
}

void CTX::drawDebugLine(uint32_t color, double width, double x1, double y1, double x2, double y2) {
    if (_platform) _platform->debugOverlay.canvas.drawLine(color, width, x1, y1, x2, y2);
}

void CTX::drawDebugCircle(uint32_t col, double rad, double x, double y) {
    if (_platform) _platform->debugOverlay.canvas.drawFilledCircle(col, 0.7, rad, x, y);
}

void CTX::requestFullScreen() {
    if (_platform) _platform->stage.setFullScreen(true);
}

void CTX::writeDebugLine(const std::string& line) {
    if (_platform) _platform->debugOutput.writeLine(line);
}

// Circling counter-clockwise around the screen centre adds up x·py - y·px (positive in stage
// coordinates, where y grows downward); past the threshold the statistics are toggled.
void CTX::checkDebugActionActivate() {
    // Letting go starts the sum anew, so the threshold has to be passed within one unbroken press.
    if (!_input.isTouched() && !_input.isMousePressed()) {
        _debugCirclingAngle = 0;
        return;
    }
    if (_input.isTouched()) {
        if (!_input.touchPositions(_input.lastTouchId(), _gestureCurrent, _gesturePrevious)) return;
    } else {
        _gestureCurrent.setXYZ(_input.mouseX(), _input.mouseY());
        _gesturePrevious.setXYZ(_input.prevMouseX(), _input.prevMouseY());
    }
    const double cx = _width / 2.0, cy = _height / 2.0;
    const double x = _gestureCurrent.x - cx, y = _gestureCurrent.y - cy;
    const double px = _gesturePrevious.x - cx, py = _gesturePrevious.y - cy;
    // The term is twice the area of the triangle formed by the centre and both points. From (100,
    // 0) to (0, -100) it is 0 * 0 + 100 * 100 = 10000. A full turn in small steps at radius 200
    // adds about 251000, so about four turns toggle the statistics; clockwise movement subtracts.
    _debugCirclingAngle += x * py - y * px;
    if (_debugCirclingAngle > DEBUG_CIRCLING_THRESHOLD) {
        toggleStatCounter();
        _debugCirclingAngle = 0;
    }
}

void CTX::toggleStatCounter() {
    _showStatCounter = !_showStatCounter;
    setDebugTextVisible(_showStatCounter);
}
