#pragma once
// Golden screenshots of the real game: the application (Main with its Game) runs on the headless
// host with a fixed seed, the host's fixed clocks and a script of touches. The frames up to the
// last few run on the recording GPU; then its context is lost and the engine recovers into a GL
// context (llvmpipe), which draws the last frames: the picture depends only on the game's state.
// The last frame is compared with a reference in tests/golden/reference/ (golden/GoldenScene.h),
// then the same run is made again with the GL context lost two frames before the end, and its last
// frame, drawn in the replacement context, is compared with the same reference.
//
// Points are scored by holding the three live circles, which are where the game's state says at
// that moment: a first run of the same plan on the recording GPU reads them frame by frame and
// writes the touches into the script that the screenshot runs play. The circles' places follow
// from the seed and the points scored alone, so all runs see the same field.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/GameHarnessOptions.h"
#include "game/Main.h"
#include "golden/GoldenScene.h"
#include "orvik/CTX.h"
#include "orvik/gui/QuadElement.h"
#include "platform/gles/GlesGpu.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/host/HostOptions.h"

namespace golden {

// What a game golden plays: the harness's options and their builders (size, language, services;
// the script holds further lines of the headless input script, "<frame> <event> <arguments>",
// README) and more.
struct GamePlan : GameHarnessOptions {
    GamePlan() {
        width = 720;
        height = 1280;
    }

    uint64_t seed = 7;
    // Frames to run; the screenshot is of the last one.
    int64_t frames = 30;
    // Frames in which three fingers go down on the three live circles; they lift one frame later.
    std::vector<int64_t> holdFrames;
    // The store "data" each run starts from, as its file holds it; empty: a first start.
    std::string storedData;

    GamePlan& run(int64_t frameCount) {
        frames = frameCount;
        return *this;
    }
    // Holds the live circles `count` times, from `first` on, `spacing` frames apart.
    GamePlan& holdEvery(int64_t first, int32_t count, int64_t spacing) {
        for (int32_t i = 0; i < count; ++i) holdFrames.push_back(first + i * spacing);
        return *this;
    }
    GamePlan& stored(const std::string& dataFile) {
        storedData = dataFile;
        return *this;
    }
    GamePlan& line(const std::string& scriptLine) {
        script += scriptLine + "\n";
        return *this;
    }
};

// What the first run saw at its end, for the tests' own checks.
struct GameFacts {
    int32_t score = 0;
    double time = 0;
    double flashFactor = 0;
};

class GameGolden : public testing::Test {
protected:
    static constexpr std::array<int32_t, 3> FINGERS = {11, 12, 13};
    // The last frames of a run, drawn on GL; the ones before run on the recording GPU.
    static constexpr int64_t GL_FRAMES = 3;

    GameGolden()
        : _folder(std::filesystem::temp_directory_path() /
                  ("lumadex-game-golden-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(_folder);
        QuadElement::resetSharedShadersForTests();
    }
    ~GameGolden() override {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        CTX::resetForTests();
        Main::resetForTests();
    }

    // Plays the plan, compares its last frame with the reference `name`.png, and again after a
    // lost GPU context. Returns what the game showed at the end.
    GameFacts expectGame(const std::string& name, const GamePlan& plan) {
        GameFacts facts;
        _script = touchScript(plan, facts);
        const platform::Bitmap image = screenshot(plan, false);
        const std::optional<platform::Bitmap> expected = reference(name, image);
        expectLike(image, expected, name);
        expectLike(screenshot(plan, true), expected, name + "-after-context-loss");
        return facts;
    }

private:
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream file(path);
        file << text;
    }
    // Every run starts from the plan's store, in a data folder of its own.
    platform::HostOptions hostOptions(const GamePlan& plan) const {
        const std::filesystem::path data = _folder / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (!plan.storedData.empty()) writeFile(data / "data.json", plan.storedData);
        platform::HostOptions options = plan.hostOptions();
        options.dataFolder = data;
        options.seed = plan.seed;
        options.frames = plan.frames;
        return options;
    }
    static std::string touchLine(int64_t frame, const char* event, int32_t finger,
                                 const std::array<long, 2>& at) {
        std::ostringstream line;
        line << frame << " " << event << " " << finger << " " << at[0] << " " << at[1] << "\n";
        return line.str();
    }

    // The first run, on the recording GPU: the plan's script, and at each hold frame three fingers
    // put down where the live circles are. Returns the whole script with those touches.
    std::string touchScript(const GamePlan& plan, GameFacts& facts) {
        CTX::resetForTests();
        Main::resetForTests();
        platform::RecordingDebugOutput output;
        platform::HostOptions options = hostOptions(plan);
        options.frames = 0;
        platform::HeadlessHost host(options, platform::InputScript::parse(plan.script), output,
                                    platform::RecordingGpu::withoutCallText);
        std::string script = plan.script;
        std::unique_ptr<Main> main;
        std::array<std::array<long, 2>, 3> held{};
        // Before the engine's own handler: the touches reach the frame as the script's would.
        host.core().stage().enterFrame.add([&] {
            const int64_t frame = host.frame();
            for (const int64_t hold : plan.holdFrames) {
                if (frame == hold + 1) {
                    for (std::size_t k = 0; k < FINGERS.size(); ++k) {
                        host.core().stage().deliverTouchEnd(
                            {FINGERS[k], double(held[k][0]), double(held[k][1])});
                        script += touchLine(frame, "touch-end", FINGERS[k], held[k]);
                    }
                }
                if (frame == hold) {
                    ASSERT_NE(main->game(), nullptr) << "the game is made in frame 0; hold from frame 1 on";
                    for (std::size_t k = 0; k < FINGERS.size(); ++k) {
                        held[k] = livePoint(*main->game(), static_cast<int32_t>(k));
                        host.core().stage().deliverTouchBegin(
                            {FINGERS[k], double(held[k][0]), double(held[k][1])});
                        script += touchLine(frame, "touch-begin", FINGERS[k], held[k]);
                    }
                }
            }
        });
        main = std::make_unique<Main>(host.platform());
        host.runFrames(plan.frames);
        facts = {main->game()->score(), main->game()->time(), main->game()->flashFactor()};
        endApplication(main);
        CTX::resetForTests();
        return script;
    }
    // The application goes while its host and GPU context still live; the interface's shared
    // shaders go with it, as the next run starts the engine anew.
    static void endApplication(std::unique_ptr<Main>& main) {
        main.reset();
        QuadElement::resetSharedShadersForTests();
    }
    // The stage pixel of live circle k, whole pixels.
    static std::array<long, 2> livePoint(const Game& game, int32_t k) {
        const PushPoint& circle = game.pushpoints()[Game::FIRST_LIVE + k];
        const CTX& ctx = CTX::ctx();
        return {std::lround(circle.x + ctx.width() / 2.0), std::lround(ctx.height() / 2.0 - circle.y)};
    }

    // A replay of the script that reaches the frame before the last GL_FRAMES on the recording
    // GPU, whose context is then lost: the engine recovers into a GL context, which draws the
    // last frames. With `loseContext` that GL context is lost too, at the start of the last frame
    // but one, before the game draws it, and the last frame is drawn in its replacement.
    platform::Bitmap screenshot(const GamePlan& plan, bool loseContext) {
        CTX::resetForTests();
        Main::resetForTests();
        const int64_t handover = plan.frames - GL_FRAMES;
        platform::RecordingDebugOutput output;
        platform::Bitmap image(1, 1);
        std::unique_ptr<platform::HeadlessHost> host;
        const auto gpuFactory = [&]() -> std::unique_ptr<platform::Gpu> {
            if (host->frame() < handover) return platform::RecordingGpu::withoutCallText();
            window(plan.width, plan.height);
            return std::make_unique<platform::GlesGpu>(
                [&] {
                    if (host->frame() + 1 == plan.frames) image = gpu().readPixels();
                    window(plan.width, plan.height).surface().swapBuffers();
                },
                &host->platform().debugOverlay);
        };
        host = std::make_unique<platform::HeadlessHost>(
            hostOptions(plan), platform::InputScript::parse(_script), output, gpuFactory);
        auto main = std::make_unique<Main>(host->platform());
        // Runs before Main's, the last registered first.
        CTX::ctx().addRenderCallback([&] {
            if (loseContext && CTX::ctx().frame() == plan.frames - 2) gpu().loseContext();
        });
        host->runFrames(handover);
        dynamic_cast<platform::RecordingGpu&>(*CTX::gpuContext()).loseDevice();
        host->runFrames(GL_FRAMES);
        endApplication(main);
        host.reset();
        CTX::resetForTests();
        if (image.width() != plan.width) {
            std::string lines;
            for (const std::string& line : output.lines()) lines += "\n  " + line;
            ADD_FAILURE() << "the last frame was not drawn on GL;" << lines;
        }
        return image;
    }
    static platform::GlesGpu& gpu() { return dynamic_cast<platform::GlesGpu&>(*CTX::gpuContext()); }

    std::string _script;
    std::filesystem::path _folder;
};

} // namespace golden
