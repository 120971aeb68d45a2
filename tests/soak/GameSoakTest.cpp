// Long play on the headless host over the recording GPU: the harness's bot plays game after game,
// and at every game's start the engine's registry of GPU resources and the GPU's live objects
// are what they were after the warm-up, and the resident memory stays within a small margin.
// A short run by default; LUMADEX_SOAK_FRAMES (frames of play, 108000 for an hour at 30 frames
// a second) and LUMADEX_SOAK_GAMES (games in a row after those) make it long. A line per
// thousand frames gives the figures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/GameHarness.h"
#include "platform/TempFolder.h"

namespace {

int64_t setting(const char* name, int64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::max<int64_t>(0, std::atoll(value)) : fallback;
}

int64_t residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The sanitizers keep freed memory in quarantine: resident memory says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEMORY_IS_MEANINGFUL = false;
#else
constexpr bool MEMORY_IS_MEANINGFUL = true;
#endif
// What resident memory may grow by after the warm-up: allocator pages, nothing per game.
constexpr int64_t MEMORY_MARGIN_KB = 4096;

struct Sample {
    int64_t frame;
    int64_t residentKb;
    std::size_t registry;
    std::size_t gpuObjects;
};

class GameSoak : public testing::Test {
protected:
    Sample sample() {
        return {harness.host().frame(), residentKilobytes(), CTX::ctx().managedList().size(),
                harness.host().platform().gpuLayer.context()->resourceCount()};
    }

    // One game from its first touch: some points, a slower one now and then, the end of the time,
    // the restart wait and the touch that starts the next game.
    void playGame(int32_t points) {
        for (int32_t i = 0; i < points; ++i) {
            ASSERT_TRUE(harness.scorePoint()) << "point " << i + 1 << " at frame " << harness.host().frame();
            harness.runFrames(i % 7 == 0 ? 20 : 0);
        }
        ASSERT_TRUE(harness.runUntilGameOver()) << "frame " << harness.host().frame();
        harness.runFrames(160);
        harness.tap({270, 900});
        ++games;
    }

    void expectAsAfterWarmUp(const Sample& now) {
        ASSERT_EQ(now.registry, warm.registry) << "frame " << now.frame;
        ASSERT_EQ(now.gpuObjects, warm.gpuObjects) << "frame " << now.frame;
        if (MEMORY_IS_MEANINGFUL) {
            ASSERT_LE(now.residentKb, warm.residentKb + MEMORY_MARGIN_KB) << "frame " << now.frame;
        }
        if (now.frame / 1000 != lastReported / 1000) {
            std::printf("soak: frame %lld, game %lld, resident %lld kB (%+lld after warm-up), registry %zu, "
                        "GPU objects %zu\n",
                        static_cast<long long>(now.frame), static_cast<long long>(games),
                        static_cast<long long>(now.residentKb),
                        static_cast<long long>(now.residentKb - warm.residentKb), now.registry,
                        now.gpuObjects);
            lastReported = now.frame;
        }
    }

    TempFolder folder;
    GameHarness harness{GameHarness::Options().withDataFolder(folder.path())};
    Sample warm{};
    int64_t games = 0;
    int64_t lastReported = 0;
};

TEST_F(GameSoak, HoursOfPlayAndThousandsOfGamesLeaveMemoryAndGpuObjectsFlat) {
    const int64_t frames = setting("LUMADEX_SOAK_FRAMES", 6000);
    const int64_t gamesInARow = setting("LUMADEX_SOAK_GAMES", 5);
    harness.runFrames(1);
    for (int32_t i = 0; i < 3; ++i) {
        playGame(10 + 15 * i);
    }
    warm = sample();
    // Long games first, then short ones, as fast as the bot can start them.
    for (int32_t i = 0; harness.host().frame() < warm.frame + frames; ++i) {
        playGame(5 + (i * 17) % 60);
        expectAsAfterWarmUp(sample());
    }
    for (int64_t i = 0; i < gamesInARow; ++i) {
        playGame(1 + static_cast<int32_t>(i % 3));
        expectAsAfterWarmUp(sample());
    }
    const Sample end = sample();
    std::printf(
        "soak: %lld frames, %lld games; resident %lld kB at the end (%+lld after warm-up), registry %zu, "
        "GPU objects %zu\n",
        static_cast<long long>(end.frame), static_cast<long long>(games),
        static_cast<long long>(end.residentKb), static_cast<long long>(end.residentKb - warm.residentKb),
        end.registry, end.gpuObjects);
}

} // namespace
