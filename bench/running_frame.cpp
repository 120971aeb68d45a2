// The game's running frame at the size given, on GL, described for bench_fps_reference to draw
// the same: its circles, one line each in the field's pixels (origin at the centre, y up),
// `circle X Y RADIUS RED GREEN BLUE`, the corners of the history's, the countdown's and the
// strip's quads as the batch holds them, the status text's glyphs and the bar's icons; with a
// path, also the frame's screenshot (PNG). `bench_running_frame WIDTH HEIGHT [SCREENSHOT]`.

#include "game/Game.h"
#include "game/PushPoint.h"
#include "game/screens/GameScreens.h"
#include "orvik/CTXBatch.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/gui/QuadElementBFText.h"
#include "platform/gles/GlesGpu.h"
#include "platform/gles/PngWriter.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/sdl/SdlGlWindow.h"

#include "GameDriver.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Each corner of the batch's quads in the units of its matrix: `NAME X Y U V RED GREEN BLUE ALPHA`.
void writeQuads(const char* name, const CTXBatch& batch) {
    const std::span<const float> data = batch.vertices();
    for (std::size_t v = 0; v < data.size(); v += CTXBatch::FLOATS_PER_VERTEX) {
        const float* f = &data[v];
        std::printf("%s %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", name, f[0] / f[3], f[1] / f[3], f[8],
                    f[9], f[4], f[5], f[6], f[7]);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT [SCREENSHOT]\n", argv[0]);
        return 2;
    }
    const int32_t width = std::atoi(argv[1]);
    const int32_t height = std::atoi(argv[2]);
    platform::RecordingDebugOutput debugOutput;
    platform::SdlGlWindow window(width, height, debugOutput);
    platform::GlesGpu* gpu = nullptr;
    bool shotWanted = false;
    std::optional<platform::Bitmap> shot;
    // The back buffer is read just before it is presented.
    const GameDriver::GpuMaker maker = [&](platform::Platform& platform) {
        auto made = std::make_unique<platform::GlesGpu>(
            [&] {
                if (shotWanted) shot = gpu->readPixels();
                shotWanted = false;
                window.surface().swapBuffers();
            },
            &platform.debugOverlay);
        gpu = made.get();
        return made;
    };
    GameDriver driver(GameState::Running, maker, width, height);
    shotWanted = true;
    driver.frame();
    if (argc == 4 && shot) platform::PngWriter::write(*shot, argv[3]);
    Game& game = driver.game();
    const V3& background = game.playfield().colors().colBackground();
    std::printf("background %.9g %.9g %.9g\n", background.x, background.y, background.z);
    CTXBatch history;
    game.playfield().appendHistory(history, game.score());
    writeQuads("history", history);
    CTXBatch countdown;
    game.playfield().appendCountdown(countdown);
    writeQuads("countdown", countdown);
    const FieldColors& colors = game.playfield().colors();
    V3 tint;
    for (int32_t i = 0; i < PushPoint::POINT_COUNT; ++i) {
        const PushPoint& point = game.pushpoints()[static_cast<std::size_t>(i)];
        colors.circleTint(i, point, tint);
        std::printf("circle %.9g %.9g %.9g %.9g %.9g %.9g\n", point.x, point.y,
                    game.pointSize() / 2 * point.animSize, tint.x, tint.y, tint.z);
    }
    CTXBatch strip;
    game.playfield().appendConnections(strip);
    writeQuads("strip", strip);
    // The status text's glyphs in the screen's pixels from the centre (y up).
    const QuadElementBFText& status = game.screens().status().node();
    CTXBatch glyphs;
    glyphs.appendQuads(status.glyphMesh(), status.globalMatrix(),
                       {status.rgbaMul.r, status.rgbaMul.g, status.rgbaMul.b, status.rgbaMul.a}, {});
    writeQuads("glyph", glyphs);
    // The bar's icons in the screen's pixels from the centre (y up), with their tint.
    for (int32_t i = 0; i < ButtonBar::COUNT; ++i) {
        const QuadElement& icon = game.screens().bar().button(i);
        const QuadElement::Color& iconTint = icon.rgbaMul;
        std::printf("icon %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", i, icon.gx(), icon.gy(),
                    icon.gx() + icon.scaledWidth(), icon.gy() + icon.scaledHeight(), iconTint.r, iconTint.g,
                    iconTint.b, iconTint.a);
    }
    return 0;
}
