#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ColorTable.h"
#include "game/Game.h"
#include "game/PlayfieldFixture.h"
#include "game/PushPoint.h"
#include "game/playfield/CountdownBar.h"
#include "game/playfield/FieldTextures.h"
#include "game/playfield/Playfield.h"
#include "game/screens/ScreenLayout.h"
#include "orvik/OrthographicCamera.h"

namespace {

using platform::ProgramType;
using Op = platform::RecordingGpu::Op;

const ColorTable EASY = ColorTable::ofMode(0);
constexpr double POINT_SIZE = 144;

class PlayfieldTest : public PlayfieldFixture {
protected:
    explicit PlayfieldTest(int32_t width = 720, int32_t height = 1280)
        : PlayfieldFixture(width, height), textures(makeTextures()), playfield(textures, camera) {
        for (int32_t score = 1; score <= 3; ++score) {
            playfield.updateStatsTex(score, 15000, 2000, 5000);
        }
    }

    static std::shared_ptr<FieldTextures> makeTextures() {
        auto textures = std::make_shared<FieldTextures>(CTX::ctx().width());
        uploadImages(*textures);
        return textures;
    }
    // One frame's drawing in the game's order, with every circle at its place on a ring.
    void frame(double flashFactor = 0, bool withStrip = true, bool fieldHidden = false) {
        const double time = 15000;
        const int32_t score = 3;
        playfield.drawField(EASY, time, score, 0, flashFactor);
        for (int32_t i = 0; i < Game::POINT_COUNT; ++i) {
            playfield.drawCircle(i, points[i], POINT_SIZE);
        }
        if (withStrip) {
            playfield.drawConnections(points[36], points[37], points[38], POINT_SIZE);
        }
        playfield.drawToScreen(fieldHidden);
    }
    // The calls that make the frame's order: state changes in full, draws and render targets by name.
    std::vector<std::string> stateCalls() {
        std::vector<std::string> kept;
        for (const std::string& call : gpu().calls()) {
            const std::string name = call.substr(0, call.find('('));
            if (name == "setBlendFactors" || name == "setCulling" || name == "setDepthTest" ||
                name == "setRenderToBackBuffer") {
                kept.push_back(call);
            } else if (name == "setRenderToTexture" || name == "drawTriangles") {
                kept.push_back(name);
            } else if (call.rfind("setTextureAt(0, ", 0) == 0 && call != "setTextureAt(0, none)") {
                kept.push_back("texture " + textureRole(call.substr(16, call.size() - 17)));
            }
        }
        return kept;
    }
    std::string textureRole(const std::string& name) const {
        const auto nameOf = [](const CTXTexture& texture) {
            return dynamic_cast<const platform::RecordingGpu::Texture&>(*texture.texHandle).name();
        };
        for (const auto& [texture, role] :
             {std::pair{&textures->texTarget, "target"}, std::pair{&textures->texWhite, "white"},
              std::pair{&textures->texCircle, "circle"}, std::pair{&textures->texConnection, "connection"}}) {
            if (nameOf(*texture) == name) {
                return role;
            }
        }
        return name;
    }
    // The batch's vertices appended so far in this frame, as (x, y) on the screen from -1 to 1
    // and their colour.
    struct Vertex {
        double x, y;
        std::array<double, 4> color;
    };
    static std::vector<Vertex> batchVertices() {
        std::vector<Vertex> vertices;
        const auto values = CTX::ctx().batch().vertices();
        for (std::size_t i = 0; i < values.size(); i += CTXBatch::FLOATS_PER_VERTEX) {
            vertices.push_back(
                {values[i], values[i + 1], {values[i + 4], values[i + 5], values[i + 6], values[i + 7]}});
        }
        return vertices;
    }

    OrthographicCamera camera;
    std::shared_ptr<FieldTextures> textures;
    Playfield playfield;
    std::array<PushPoint, Game::POINT_COUNT> points = [] {
        std::array<PushPoint, Game::POINT_COUNT> ring;
        for (int32_t i = 0; i < Game::POINT_COUNT; ++i) {
            ring[i].setXYZ(200 * std::sin(i), 200 * std::cos(i), 0);
            ring[i].animSize = 1;
        }
        return ring;
    }();
};

TEST_F(PlayfieldTest, TheWaveIsQuietUntilTheLastTenSecondsThenGrowsToItsFullRange) {
    EXPECT_EQ(CountdownBar::wave(12345, 10000), 0);
    EXPECT_EQ(CountdownBar::wave(12345, 20000), 0);
    EXPECT_DOUBLE_EQ(CountdownBar::wave(0, 0), -2.25);
    // The two extremes lie half a period apart, at 0 and 100π; the last check shows the repeat
    // after 200π.
    EXPECT_DOUBLE_EQ(CountdownBar::wave(100 * M_PI, 0), 2.75);
    // The strength is 1 − time / 10000, so at 5000 the peak is halved.
    EXPECT_DOUBLE_EQ(CountdownBar::wave(100 * M_PI, 5000), 2.75 / 2);
    EXPECT_NEAR(CountdownBar::wave(200 * M_PI + 777, 3000), CountdownBar::wave(777, 3000), 1e-9);
}

// The play field's frame, as the state changes and draws that make it: one draw for both copies
// of the history, one for the countdown bar's, one for all circles.
std::vector<std::string> frameCalls(bool firstFrame, bool withStrip = true, bool fieldShown = true) {
    std::vector<std::string> calls;
    // The engine's cache lets the depth and culling states through only when they change.
    if (firstFrame) {
        calls = {"setDepthTest(false, Always)", "setCulling(None)"};
    }
    calls.insert(calls.end(), {"setRenderToTexture", "setBlendFactors(SourceAlpha, OneMinusSourceAlpha)",
                               "texture white", "drawTriangles", "setBlendFactors(One, One)", "texture white",
                               "drawTriangles", "texture circle", "drawTriangles"});
    if (withStrip) {
        calls.insert(calls.end(), {"texture connection", "drawTriangles"});
    }
    calls.insert(calls.end(), {"setBlendFactors(One, Zero)", "setRenderToBackBuffer()"});
    if (fieldShown) {
        calls.insert(calls.end(), {"texture target", "drawTriangles"});
    }
    calls.push_back("setBlendFactors(SourceAlpha, One)");
    return calls;
}

TEST_F(PlayfieldTest, AFrameDrawsItsPartsInOrderEachInItsBlendState) {
    gpu().clearCalls();
    frame();
    EXPECT_EQ(stateCalls(), frameCalls(true));
    gpu().clearCalls();
    frame();
    EXPECT_EQ(stateCalls(), frameCalls(false));
}

TEST_F(PlayfieldTest, BehindTheCreditsTheFieldIsNotShown) {
    // An ordinary frame first uses up the one-time depth call, so the hidden frame is expected
    // without it.
    frame();
    gpu().clearCalls();
    // The circles still go into the target; what drops out is the draw that puts the target on the
    // screen, along with the connections.
    frame(0, false, true);
    EXPECT_EQ(stateCalls(), frameCalls(false, false, false));
}

TEST_F(PlayfieldTest, CirclesAreTintedByTheirRoleAndSizedAroundTheirCentre) {
    const struct {
        int32_t i;
        double animSize;
        double activeState;
        std::array<float, 4> tint;
    } cases[] = {
        {0, 1, 0, {0, 0, 0, 1}}, // background: brighter toward the front
        {18, 1, 0, {0.125, 0.125, 0.25, 1}},
        {35, 1, 1, {0.5f * 35 / 36 * 0.5f, 0.5f * 35 / 36 * 0.5f, 0.5f * 35 / 36, 1}},
        {36, 1, 0, {2.5, 2, 1, 1}}, // live: active when free, touched when held
        {37, 1, 1, {0.75f, 2.5f, 0.3f, 1}},
        {38, 1, 0.5, {1.625f, 2.25f, 0.65f, 1}},
        {39, 1.5, 0, {0.25, 0.25, 0.5, 1}}, // just scored: fading as they swell
        {41, 2, 1, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        PushPoint point;
        point.setXYZ(100, -50, 0);
        point.animSize = c.animSize;
        point.activeState = c.activeState;
        CTX::ctx().batch().endFrame();
        playfield.drawCircle(c.i, point, POINT_SIZE);
        const std::vector<Vertex> vertices = batchVertices();
        ASSERT_EQ(vertices.size(), 4u) << c.i;
        for (const Vertex& vertex : vertices) {
            for (int channel = 0; channel < 4; ++channel) {
                ASSERT_NEAR(vertex.color[channel], c.tint[channel], 1e-6) << c.i << " channel " << channel;
            }
        }
    }
    // The square around the circle of radius P/2 × animSize, through the camera: clip x = 2x/w,
    // y = 2y/h.
    camera.updateViewPort(720, 1280);
    camera.update();
    CTX::ctx().batch().endFrame();
    PushPoint point;
    point.setXYZ(100, -50, 0);
    point.animSize = 0.5;
    playfield.drawCircle(20, point, POINT_SIZE);
    for (const Vertex& vertex : batchVertices()) {
        EXPECT_NEAR(std::abs(vertex.x * 360 - 100), 36, 1e-3);
        EXPECT_NEAR(std::abs(vertex.y * 640 + 50), 36, 1e-3);
    }
}

TEST_F(PlayfieldTest, TheFlashGlowsGreenInTheNextFramesClearColourAndTheCameraTakesTheScreen) {
    frame(0.8);
    EXPECT_EQ(CTX::ctx().clearColor().x, 0);
    // Green is half the flash factor: 0.8 gives 0.4.
    EXPECT_DOUBLE_EQ(CTX::ctx().clearColor().y, 0.4);
    EXPECT_EQ(CTX::ctx().clearColor().z, 0);
    EXPECT_EQ(camera.viewportWidth, 720);
    EXPECT_EQ(camera.viewportHeight, 1280);
}

class PlayfieldLandscapeTest : public PlayfieldTest {
protected:
    PlayfieldLandscapeTest() : PlayfieldTest(1280, 720) {}
};

TEST_F(PlayfieldLandscapeTest, HistoryAndCountdownStandOnACentredPortraitArea) {
    CTX::ctx().batch().endFrame();
    playfield.drawField(EASY, 20000, 3, 0, 0);
    // The rims of the countdown bar and its mirrored copy end 540 pixels of layout width apart,
    // squeezed into the 1280-pixel screen; the history's bars stand on the layout's base line.
    const std::vector<Vertex> vertices = batchVertices();
    const auto has = [&](double x, double y) {
        return std::any_of(vertices.begin(), vertices.end(), [&](const Vertex& v) {
            return std::abs(v.x - x) < 1e-6 && (std::isnan(y) || std::abs(v.y - y) < 1e-6);
        });
    };
    EXPECT_TRUE(has(-540 / 1280.0, NAN));
    EXPECT_TRUE(has(540 / 1280.0, NAN));
    // The newest bar's foot, just left of the centre line: 2 pixels of gap from it.
    EXPECT_TRUE(has(-1 * 12 / 540.0 * 540 / 1280 * 0.5, ScreenLayout::of(1280, 720).historyBase() / 360));
}
} // namespace
