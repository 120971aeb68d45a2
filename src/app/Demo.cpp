#include "app/Demo.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/Autopilot.h"
#include "game/Game.h"
#include "game/Main.h"
#include "orvik/CTX.h"
#include "platform/Echoed.h"
#include "platform/PlatformError.h"
#include "platform/gles/GlesGpu.h"
#include "platform/gles/PngWriter.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/StderrDebugOutput.h"
#include "platform/sdl/SdlGlWindow.h"

namespace {

// The player waits this long on the first screen before the first touch.
constexpr int64_t WAITING_FRAMES = 45;
// About 0.9 s a point: twenty points and two time bonuses, then the countdown runs out; no more,
// so that the game-over screen shows the high scores rather than the rate panel.
constexpr Autopilot::Pace PACE{25, 20};
constexpr int32_t RUNNING_SCORE = 6;
constexpr double LAST_SECONDS_SHOT = 8000;
// The game-over screen is taken when the restart wait is over and the screen asks for a touch.
constexpr int64_t FRAME_LIMIT = 20000;

std::filesystem::path madeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw platform::PlatformError("cannot make the demo folder " + platform::echoed(folder.string()) +
                                      ": " + (error ? error.message() : "it is not a folder"));
    }
    return std::filesystem::absolute(folder);
}

// The demo's run: the host, the window its GL draws into, and the moment each screenshot waits for.
class DemoRun {
public:
    DemoRun(const platform::HostOptions& options, const std::filesystem::path& folder)
        : _folder(folder), _window(options.width, options.height, _debugOutput),
          _host(options, platform::InputScript{}, _debugOutput, [this] { return makeGpu(); }),
          _autopilot(Autopilot::stageSink(_host.core().stage()), PACE) {}

    Demo::Summary play() {
        const Main main(_host.platform());
        _host.runFrames(1);
        if (!main.game()) {
            throw platform::PlatformError("the demo needs a GL context, and none could be made");
        }
        Game& game = *main.game();
        while (_written.size() < std::size(NAMES) && _host.frame() < FRAME_LIMIT) {
            if (_host.frame() >= WAITING_FRAMES) {
                _autopilot.beforeFrame(game);
            }
            chooseScreenshot(game);
            _host.runFrames(1);
            if (_failure) {
                throw platform::PlatformError(*_failure);
            }
        }
        return Demo::Summary{game.score(), game.totalTime() / 1000, _host.frame(), _written};
    }

private:
    static constexpr const char* NAMES[] = {"1-waiting.png", "2-running.png", "3-time-bonus.png",
                                            "4-last-ten-seconds.png", "5-game-over.png"};

    void chooseScreenshot(const Game& game) {
        const std::size_t next = _written.size();
        const bool due[] = {
            _host.frame() == WAITING_FRAMES - 5,
            game.score() == RUNNING_SCORE && _autopilot.fingersDown(),
            game.score() >= 10,
            game.time() > 0 && game.time() < LAST_SECONDS_SHOT,
            game.time() == 0 && game.restartTimeout() == 0,
        };
        if (next < std::size(due) && due[next]) {
            _shot = _folder / NAMES[next];
        }
    }

    std::unique_ptr<platform::Gpu> makeGpu() {
        if (!_window.surface().isEs()) {
            throw platform::PlatformError("the demo needs OpenGL ES, and the hidden window has none");
        }
        auto gpu = std::make_unique<platform::GlesGpu>([this] { present(); }, &_host.platform().debugOverlay);
        _gpu = gpu.get();
        return gpu;
    }

    // A failure waits for the end of the frame: raised here, the frame's boundary would take it.
    void present() {
        if (_shot) {
            try {
                platform::PngWriter::write(_gpu->readPixels(), _shot->string());
                _written.push_back(*_shot);
            } catch (const platform::PlatformError& e) {
                _failure = e.what();
            }
            _shot.reset();
        }
        _window.surface().swapBuffers();
    }

    std::filesystem::path _folder;
    platform::StderrDebugOutput _debugOutput;
    platform::SdlGlWindow _window;
    platform::HeadlessHost _host;
    Autopilot _autopilot;
    platform::GlesGpu* _gpu = nullptr;
    std::optional<std::filesystem::path> _shot;
    std::vector<std::filesystem::path> _written;
    std::optional<std::string> _failure;
};

} // namespace

std::filesystem::path Demo::defaultFolder() {
    return std::filesystem::temp_directory_path() / "lumadex-demo";
}

Demo::Summary Demo::run(const platform::HostOptions& options, const std::filesystem::path& folder) {
    // A hidden window needs no display on the offscreen driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::HostOptions demoOptions = options;
    demoOptions.headless = true;
    demoOptions.gpu = platform::GpuKind::Gl;
    Summary summary;
    {
        DemoRun run(demoOptions, madeFolder(folder));
        summary = run.play();
    }
    CTX::detachPlatform();
    return summary;
}

std::string Demo::describe(const Summary& summary, const std::filesystem::path& folder) {
    char line[256];
    const double perSecond = summary.playedSeconds > 0 ? summary.score / summary.playedSeconds : 0;
    std::snprintf(
        line, sizeof line,
        "The autopilot played one game in Easy: %d points in %.1f s (%.2f points per second), %lld frames.\n",
        summary.score, summary.playedSeconds, perSecond, static_cast<long long>(summary.frames));
    std::string text = line;
    // The folder as the user gave it: relative to where the demo was started.
    text += std::to_string(summary.screenshots.size()) + " screenshots in " + folder.string() + ":\n";
    for (const std::filesystem::path& shot : summary.screenshots) {
        text += "  " + shot.filename().string() + "\n";
    }
    return text;
}
