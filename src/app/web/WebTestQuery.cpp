/*
 * Turns the state of the engine, the page's host and the game into one JSON text, and writes
 * single entries into the game's store. The constructor subscribes to the stage's touch events,
 * whose records pile up in one list that each snapshot repeats in full. Everything else is read
 * afresh when state() is called.
 */
#include "app/web/WebTestQuery.h"

#include "app/web/WebApplication.h"
#include "game/Game.h"
#include "game/screens/GameScreens.h"
#include "orvik/CTX.h"
#include "platform/gpu/Gpu.h"

namespace {

// The same name as the game's own store, so Game::loadSettings() reads a saved entry at its next
// init(), unless the game has saved over it first.
constexpr const char* STORE = "data";

// The centre of an interface node in stage pixels.
platform::StoreValue centreOf(const QuadElement& node) {
    // Nodes are measured from the stage's middle with y upward, touches from the top left with y
    // downward. On a 400 by 600 stage a node at (10, 20), 40 wide and 20 high, has its centre at
    // 10 + 20 + 200 = 230 and 300 - (20 + 10) = 270.
    return {node.gx() + node.scaledWidth() / 2 + CTX::ctx().width() / 2.0,
            CTX::ctx().height() / 2.0 - (node.gy() + node.scaledHeight() / 2)};
}

// The rules' state, the status text, and where a finger must land (stage pixels) on the live
// circles and on the buttons the tests press.
platform::StoreValue gameState(const Game* game) {
    // Without a game the snapshot holds null here, which the tests can tell from a game with score
    // 0.
    if (!game) {
        return nullptr;
    }
    platform::StoreValue live = platform::StoreValue::array();
    for (int32_t k = 0; k < Game::LIVE_COUNT; ++k) {
        const PushPoint& circle = game->pushpoints()[static_cast<size_t>(Game::FIRST_LIVE + k)];
        live.push_back({circle.x + CTX::ctx().width() / 2.0, CTX::ctx().height() / 2.0 - circle.y});
    }
    return {
        {"score", game->score()},
        {"time", game->time()},
        {"restartTimeout", game->restartTimeout()},
        {"paused", game->isPaused()},
        {"soundOn", game->isSoundOn()},
        {"mode", game->currentDifficultyIndex()},
        {"live", live},
        {"status", game->screens().status().text()},
        {"soundButton", centreOf(game->screens().bar().button(1))},
        {"creditsButton", centreOf(game->screens().bar().button(0))},
        {"creditsVisible", game->screens().credits().visible()},
        {"twitterButton", centreOf(game->screens().credits().twitterButton())},
    };
}

platform::StoreValue insetsOf(const platform::StageInsets& insets) {
    return {{"top", insets.top}, {"right", insets.right}, {"bottom", insets.bottom}, {"left", insets.left}};
}

} // namespace

WebTestQuery::WebTestQuery(WebApplication& application) : _application(application) {
    // The tests' browser has a desktop's GPU limits; the game must fit a phone's.
    application.host().glContext().holdProgramsTo(platform::GlesProgramLimits::ES2_MINIMUM);
    // The listeners below capture `this`, so the object must keep its address for as long as
    // touches are delivered.
    platform::InputEvents& input = application.host().platform().stage.input;
    input.touchBegin.add(
        [this](const platform::TouchEvent& e) { recordTouch("begin", e.touchPointID, e.stageX, e.stageY); });
    input.touchMove.add(
        [this](const platform::TouchEvent& e) { recordTouch("move", e.touchPointID, e.stageX, e.stageY); });
    input.touchEnd.add(
        [this](const platform::TouchEvent& e) { recordTouch("end", e.touchPointID, e.stageX, e.stageY); });
}

void WebTestQuery::recordTouch(const char* kind, int32_t id, double x, double y) {
    _touches.push_back({{"kind", kind}, {"id", id}, {"x", x}, {"y", y}});
}

// The returned text is a member that the next call overwrites. The exported C function passes on a
// pointer into it, so its caller must copy the text before asking again.
const std::string& WebTestQuery::state() {
    platform::Platform& platform = _application.host().platform();
    const platform::Gpu* gpu = CTX::gpuContext();
    platform::StoreValue state = {
        {"frame", CTX::ctx().frame()},
        {"width", CTX::ctx().width()},
        {"height", CTX::ctx().height()},
        {"safeInsets", insetsOf(platform.stage.safeInsets())},
        {"active", platform.stage.active()},
        {"frameRate", platform.stage.frameRate()},
        {"gpu",
         gpu ? platform::StoreValue{{"disposed", gpu->disposed()}, {"driver", gpu->driverInfo()}} : nullptr},
        {"animationFrames", _application.host().animationFrames()},
        {"firstFrameMs", _application.host().firstFrameMilliseconds()},
        {"touches", _touches},
        {"touchCount", CTX::ctx().input().touchIdList().size()},
        {"store", platform.store.open(STORE)},
        {"game", gameState(_application.main().game())},
    };
    _state = state.dump();
    return _state;
}

bool WebTestQuery::save(const std::string& key, const std::string& json) {
    platform::KeyValueStore& store = _application.host().platform().store;
    // With exceptions switched off, bad JSON yields a discarded value, and the store stays
    // untouched.
    const platform::StoreValue value = platform::StoreValue::parse(json, nullptr, false);
    if (value.is_discarded()) {
        return false;
    }
    // Set before the flush, so a false from a failed save does not mean that the entry was left
    // unset.
    store.open(STORE)[key] = value;
    return store.flush(STORE);
}
