#pragma once
// The frame of the golden scenes: the engine on real GL (llvmpipe through SDL's offscreen driver)
// draws a scene in one frame, the image is compared with a committed reference, and the scene is
// drawn again after a forced loss of the GPU context. LUMADEX_GOLDEN_UPDATE=1 writes the reference
// images anew instead of comparing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvik/BasicShader.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/BitmapDecoder.h"
#include "platform/gles/GlesGpu.h"
#include "platform/gles/PngWriter.h"
#include "platform/gpu/Gpu.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/sdl/SdlGlWindow.h"

namespace golden {

// Largest difference of a channel (0..255) between an image and its reference.
constexpr int32_t TOLERANCE = 3;
// From the source tree, so that the tests run from any folder.
inline const std::filesystem::path REFERENCES = LUMADEX_GOLDEN_REFERENCES;

inline bool updatingReferences() {
    const char* update = std::getenv("LUMADEX_GOLDEN_UPDATE");
    return update != nullptr && std::string(update) == "1";
}

// The reference `name`.png, read once for all the comparisons of a test (written from `drawn`
// first when the references are being updated); none, and a failure, when it is missing.
inline std::optional<platform::Bitmap> reference(const std::string& name, const platform::Bitmap& drawn) {
    const std::filesystem::path path = REFERENCES / (name + ".png");
    if (updatingReferences()) {
        platform::PngWriter::write(drawn, path.string());
    }
    if (!std::filesystem::exists(path)) {
        ADD_FAILURE() << path << " is missing; LUMADEX_GOLDEN_UPDATE=1 makes it";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return platform::BitmapDecoder::decode(bytes);
}

// Empty when the images agree within the tolerance, else what differs.
inline std::string difference(const platform::Bitmap& actual, const platform::Bitmap& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height());
    }
    if (std::ranges::equal(actual.pixels(), expected.pixels())) {
        return {};
    }
    int32_t worst = 0;
    int64_t differing = 0;
    for (std::size_t i = 0; i < actual.pixels().size(); ++i) {
        int32_t pixelWorst = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const auto a = static_cast<int32_t>((actual.pixels()[i] >> shift) & 0xFF);
            const auto e = static_cast<int32_t>((expected.pixels()[i] >> shift) & 0xFF);
            pixelWorst = std::max(pixelWorst, std::abs(a - e));
        }
        worst = std::max(worst, pixelWorst);
        differing += pixelWorst > TOLERANCE ? 1 : 0;
    }
    return differing == 0 ? std::string()
                          : std::to_string(differing) + " pixels differ, by up to " + std::to_string(worst);
}

// Fails the test when the image is not like its reference (a missing one has failed already);
// what was drawn is kept in the temporary folder.
inline void expectLike(const platform::Bitmap& image, const std::optional<platform::Bitmap>& reference,
                       const std::string& name) {
    if (!reference) {
        return;
    }
    const std::string differs = difference(image, *reference);
    if (!differs.empty()) {
        const std::filesystem::path actual =
            std::filesystem::temp_directory_path() / ("lumadex-" + name + ".png");
        platform::PngWriter::write(image, actual.string());
        ADD_FAILURE() << name << ": " << differs << "; drawn: " << actual;
    }
}

// The hidden window whose GL context the scenes draw in, of the scene's size: its default
// framebuffer is the back buffer. A scene of another size gets a window of its own.
inline platform::SdlGlWindow& window(int32_t width, int32_t height) {
    static platform::RecordingDebugOutput output;
    static std::unique_ptr<platform::SdlGlWindow> shared;
    static std::pair<int32_t, int32_t> sharedSize;
    if (!shared || sharedSize != std::pair(width, height)) {
        shared.reset();
        shared = std::make_unique<platform::SdlGlWindow>(width, height, output);
        sharedSize = {width, height};
    }
    return *shared;
}

inline platform::HostOptions options(int32_t width, int32_t height) {
    platform::HostOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

class GoldenScene : public testing::Test {
protected:
    explicit GoldenScene(int32_t width = 128, int32_t height = 128) : host(makeHost(width, height)) {
        CTX::resetForTests();
        CTX::init(host.platform());
        host.runFrames(1); // delivers the first GPU context
        camera.updateViewPort();
        camera.update();
    }
    ~GoldenScene() override { CTX::resetForTests(); }

    platform::GlesGpu& gpu() const { return static_cast<platform::GlesGpu&>(*CTX::gpuContext()); }

    // Draws the scene in one frame and compares it with its reference; then loses the GPU context
    // and compares the next frame, on the replacement, with the same reference.
    void expectScene(const std::string& name, const std::function<void()>& draw) {
        platform::Bitmap image(1, 1);
        const auto id = CTX::ctx().addRenderCallback([&] {
            draw();
            // The frame's last quads are still in the batch until it presents.
            CTX::ctx().batch().flush();
            image = gpu().readPixels();
        });
        host.runFrames(1);
        const std::optional<platform::Bitmap> expected = reference(name, image);
        expectLike(image, expected, name);
        gpu().loseContext();
        host.runFrames(1);
        expectLike(image, expected, name + "-after-context-loss");
        CTX::ctx().removeRenderCallback(id);
    }

    // The model placed at (x, y) in screen pixels from the centre, scaled by s, through the camera.
    M44& place(double x, double y, double s, double z = -64) {
        _model.idt().setTranslation(x, y, z).scale(s, s, s);
        return _mvp.mul(_model, camera.combined);
    }
    void drawMesh(BasicShader& shader, CTXMesh& mesh, const M44& matrix, CTXTexture* texture = nullptr) {
        shader.setMatrix(matrix);
        shader.bind();
        if (texture != nullptr) {
            texture->bindAt(0);
        }
        mesh.bind();
        mesh.draw();
        mesh.clearBinds();
    }

    platform::RecordingDebugOutput debugOutput;
    platform::HeadlessHost host;
    OrthographicCamera camera;

private:
    platform::HeadlessHost makeHost(int32_t width, int32_t height) {
        return platform::HeadlessHost(
            options(width, height), platform::InputScript{}, debugOutput, [this, width, height] {
                window(width, height);
                return std::make_unique<platform::GlesGpu>(
                    [width, height] { window(width, height).surface().swapBuffers(); },
                    &host.platform().debugOverlay);
            });
    }

    M44 _model;
    M44 _mvp;
};

// A bitmap from a function of the pixel, giving premultiplied 0xAARRGGBB.
inline platform::Bitmap paint(int32_t width, int32_t height,
                              const std::function<uint32_t(int32_t, int32_t)>& colour) {
    platform::Bitmap bitmap(width, height, true, 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, colour(x, y));
        }
    }
    return bitmap;
}

} // namespace golden
