#pragma once

// The whole application (Main with its Game) on the headless host with the recording GPU, driven
// frame by frame. Fingers reach the game as touch events of the stage, as a device's do, either
// from an input script given at the start (the headless host's own format) or placed between
// frames by a test or by the bot below, which reads where the live circles are and holds them.
// Nothing calls the rules directly. The recording GPU keeps no call text, so long games stay light;
// another GPU (GL) can be given.

#include "app/Autopilot.h"
#include "game/Game.h"
#include "game/GameHarnessOptions.h"
#include "game/Main.h"
#include "game/screens/ScreenLayout.h"
#include "orvik/CTX.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/host/JsonFileStore.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class GameHarness {
public:
    using Options = GameHarnessOptions;

    // Ids of the bot's three fingers.
    static constexpr std::array<int32_t, 3> FINGERS = {
        Autopilot::FIRST_TOUCH_ID, Autopilot::FIRST_TOUCH_ID + 1, Autopilot::FIRST_TOUCH_ID + 2};
    static constexpr int32_t TAP_FINGER = 9;

    explicit GameHarness(const Options& options = {}) {
        CTX::resetForTests();
        Main::resetForTests();
        platform::HostOptions hostOptions = options.hostOptions();
        hostOptions.frames = 0;
        _host = std::make_unique<platform::HeadlessHost>(
            hostOptions, platform::InputScript::parse(options.script), _debugOutput, options.gpuFactory);
        _main = std::make_unique<Main>(_host->platform());
        _bot = std::make_unique<Autopilot>(Autopilot::stageSink(stage()));
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;
    ~GameHarness() {
        _main.reset();
        _host.reset();
        CTX::resetForTests();
        Main::resetForTests();
    }

    platform::HeadlessHost& host() { return *_host; }
    platform::Stage& stage() { return _host->core().stage(); }
    Main& main() { return *_main; }
    // The game exists from the first frame on.
    Game& game() { return *_main->game(); }
    const platform::RecordingDebugOutput& debugOutput() const { return _debugOutput; }
    // The simulated game service; nullptr without one.
    platform::SimulatedGameService* gameService() { return _host->core().simulatedGameService(); }
    // The game's clips in the order it loads them: point, quick point, time bonus, game over.
    enum Clip : int32_t { SCORE, SCORE_QUICK, BONUS, GAME_OVER };
    const std::vector<int32_t>& playedSounds() const { return _host->sound().played(); }

    void runFrames(int64_t count = 1) { _host->runFrames(count); }

    // The stage pixel of a play-field point (origin at the screen centre, y up).
    static std::array<double, 2> stagePoint(double x, double y, int32_t width, int32_t height) {
        return {x + width / 2.0, height / 2.0 - y};
    }
    // Where live circle k of a new game stands on a stage of that size, for scripts written before
    // the game exists.
    static std::array<double, 2> startingLivePoint(int32_t k, int32_t width, int32_t height) {
        const auto [x, y] = Game::startingLivePoint(k, ScreenLayout::of(width, height));
        return stagePoint(x, y, width, height);
    }
    std::array<double, 2> livePoint(int32_t k) const { return Autopilot::livePoint(*_main->game(), k); }

    // Fingers, delivered before the next frame.
    void touchBegin(int32_t id, const std::array<double, 2>& at) {
        stage().deliverTouchBegin({id, at[0], at[1]});
    }
    void touchMove(int32_t id, const std::array<double, 2>& at) {
        stage().deliverTouchMove({id, at[0], at[1]});
    }
    void touchEnd(int32_t id, const std::array<double, 2>& at = {0, 0}) {
        stage().deliverTouchEnd({id, at[0], at[1]});
    }

    // The interface's buttons: the bar along the top edge and the mode selector's arrows.
    enum class Button { Credits, Sound, Pause, Leaderboard, Achievements, NextMode, PrevMode };
    std::array<double, 2> buttonPoint(Button button) const {
        const CTX& ctx = CTX::ctx();
        const ScreenLayout layout = ScreenLayout::current();
        const double centreX = ctx.width() / 2.0 + layout.safeCentreX();
        const double arrowY = ctx.height() / 2.0 - layout.selectorY() + 8;
        switch (button) {
        case Button::NextMode: return {centreX + layout.width / 3, arrowY};
        case Button::PrevMode: return {centreX - layout.width / 3, arrowY};
        default:
            return {centreX + (static_cast<int32_t>(button) - 2) * layout.buttonSpacing(),
                    layout.insets.top + layout.buttonSide() / 2};
        }
    }
    // A finger touches and lifts: two frames.
    void tap(const std::array<double, 2>& at) {
        touchBegin(TAP_FINGER, at);
        runFrames(1);
        touchEnd(TAP_FINGER, at);
        runFrames(1);
    }
    void press(Button button) { tap(buttonPoint(button)); }

    // The bot (the application's autopilot, delivering to the stage): its three fingers go down
    // on the three live circles, one frame passes, they lift and one more frame passes. Returns
    // whether the score rose.
    bool scorePoint() {
        const int32_t before = game().score();
        _bot->landOnLiveCircles(game());
        runFrames(1);
        const bool scored = game().score() == before + 1;
        _bot->lift();
        runFrames(1);
        return scored;
    }
    // Scores `count` points, each with `framesBetween` more frames after it; stops when one fails.
    int32_t scorePoints(int32_t count, int32_t framesBetween = 0) {
        for (int32_t i = 0; i < count; ++i) {
            if (!scorePoint()) return i;
            runFrames(framesBetween);
        }
        return count;
    }
    // Runs frames until the game is over; false if it is not over after `limit` frames.
    bool runUntilGameOver(int64_t limit = 100000) {
        for (int64_t i = 0; i < limit && game().time() > 0; ++i) runFrames(1);
        return game().time() == 0;
    }

    // The store "data" as it is on disk.
    static platform::StoreValue storedData(const std::filesystem::path& folder) {
        std::ifstream file(folder / "data.json");
        if (!file) return nullptr;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return platform::JsonFileStore::decode(text);
    }

private:
    platform::RecordingDebugOutput _debugOutput;
    std::unique_ptr<platform::HeadlessHost> _host;
    std::unique_ptr<Main> _main;
    std::unique_ptr<Autopilot> _bot;
};
