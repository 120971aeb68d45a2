// Frames per second of the whole application over GL in the running state, uncapped (the
// headless host's clock does not wait), at the size given: `bench_fps_game WIDTH HEIGHT`.
// Prints one JSON line: the frames, their rate, and the CPU per frame of the main thread (the
// engine, the game and GL's front end) and of the other threads (llvmpipe's rasterisers).

#include "platform/headless/RecordingDebugOutput.h"
#include "platform/sdl/SdlGlWindow.h"

#include "GameDriver.h"
#include "ThreadTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int32_t width = std::atoi(argv[1]);
    const int32_t height = std::atoi(argv[2]);
    platform::RecordingDebugOutput debugOutput;
    platform::SdlGlWindow window(width, height, debugOutput);
    GameDriver driver(GameState::Running, GameDriver::gl(window.surface()), width, height);
    const auto start = std::chrono::steady_clock::now();
    const ThreadTimes before = ThreadTimes::now();
    int64_t frames = 0;
    for (; driver.inState(); ++frames) driver.frame();
    const ThreadTimes after = ThreadTimes::now();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto perFrame = [frames](int64_t nanoseconds) {
        return static_cast<double>(nanoseconds) / 1e3 / static_cast<double>(frames);
    };
    std::printf(
        "{\"frames\": %lld, \"fps\": %.2f, \"main_us_per_frame\": %.1f, \"other_us_per_frame\": %.1f}\n",
        static_cast<long long>(frames), static_cast<double>(frames) / seconds,
        perFrame(after.mainNanoseconds - before.mainNanoseconds),
        perFrame(after.otherNanoseconds - before.otherNanoseconds));
    return 0;
}
