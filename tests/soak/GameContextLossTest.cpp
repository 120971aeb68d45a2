// Lost GL contexts during play: the harness's bot plays over GL (llvmpipe through SDL's offscreen
// driver) twice with the same input, once as it is and once losing the context every few hundred
// frames. After each loss the game goes on, the first frame on the new context shows the picture
// that the undisturbed run shows at that frame, and the new context holds no more objects than
// the undisturbed one, as many after every loss (made again as they are drawn).
// LUMADEX_CONTEXT_LOSSES makes the run longer (3 losses by default).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameHarness.h"
#include "golden/GoldenScene.h"
#include "platform/TempFolder.h"
#include "platform/gles/GlesGpu.h"
#include "platform/sdl/SdlGlWindow.h"

namespace {

constexpr int64_t LOSS_PERIOD = 120;

int64_t losses() {
    const char* count = std::getenv("LUMADEX_CONTEXT_LOSSES");
    return count != nullptr ? std::max<int64_t>(1, std::atoll(count)) : 3;
}

// What a run saw at each place where the lossy run loses its context: the next frame's picture
// and the GPU's objects after it.
struct Seen {
    std::vector<platform::Bitmap> pictures;
    std::vector<std::size_t> gpuObjects;
};

class GlPlay {
public:
    explicit GlPlay(bool loseContexts) : _loseContexts(loseContexts) {}

    Seen play(int64_t lossCount) {
        TempFolder folder;
        GameHarness harness(GameHarness::Options().withDataFolder(folder.path()).withGpuFactory([this] {
            window();
            auto gpu = std::make_unique<platform::GlesGpu>([this] { present(); }, nullptr);
            _gpu = gpu.get();
            return gpu;
        }));
        harness.runFrames(1);
        Seen seen;
        for (int32_t points = 0; static_cast<int64_t>(seen.pictures.size()) < lossCount; ++points) {
            EXPECT_TRUE(harness.scorePoint())
                << "point " << points + 1 << " at frame " << harness.host().frame();
            harness.runFrames(points % 4 == 0 ? 30 : 4);
            if (harness.host().frame() >= (static_cast<int64_t>(seen.pictures.size()) + 1) * LOSS_PERIOD) {
                look(harness, seen);
            }
        }
        return seen;
    }

private:
    void look(GameHarness& harness, Seen& seen) {
        if (_loseContexts) {
            _gpu->loseContext();
        }
        _capture = true;
        harness.runFrames(1);
        _capture = false;
        seen.pictures.push_back(_picture);
        seen.gpuObjects.push_back(harness.host().platform().gpuLayer.context()->resourceCount());
    }

    void present() {
        if (_capture) {
            _picture = _gpu->readPixels();
        }
        window().surface().swapBuffers();
    }

    // The hidden window whose GL context the game draws in, made before the first GPU.
    static platform::SdlGlWindow& window() {
        return golden::window(GameHarnessOptions{}.width, GameHarnessOptions{}.height);
    }

    bool _loseContexts;
    platform::GlesGpu* _gpu = nullptr;
    bool _capture = false;
    platform::Bitmap _picture{1, 1};
};

TEST(GameContextLoss, PlayGoesOnAndEveryRecoveryShowsTheUndisturbedPicture) {
    const int64_t count = losses();
    const Seen undisturbed = GlPlay(false).play(count);
    const Seen lossy = GlPlay(true).play(count);
    ASSERT_EQ(lossy.pictures.size(), undisturbed.pictures.size());
    RecordProperty("gpuObjectsAfterLoss", static_cast<int>(lossy.gpuObjects.back()));
    for (std::size_t i = 0; i < lossy.pictures.size(); ++i) {
        const auto pixels = undisturbed.pictures[i].pixels();
        ASSERT_NE(std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<>()), pixels.end())
            << "frame " << i + 1 << " shows one colour only";
        EXPECT_EQ(golden::difference(lossy.pictures[i], undisturbed.pictures[i]), "")
            << "after loss " << i + 1;
        EXPECT_LE(lossy.gpuObjects[i], undisturbed.gpuObjects[i]) << "after loss " << i + 1;
        EXPECT_EQ(lossy.gpuObjects[i], lossy.gpuObjects[0]) << "after loss " << i + 1;
    }
}

} // namespace
