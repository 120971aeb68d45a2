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
        : PlayfieldFixture(width, height), textures(makeTextures()), playfield(textures, camera) {}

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
        for (const auto& [texture, role] : {std::pair{&textures->texTarget, "target"}, std::pair{&textures->texWhite, "white"},
                                            std::pair{&textures->texCircle, "circle"},
                                            std::pair{&textures->texConnection, "connection"}}) {
            if (nameOf(*texture) == name) {
                return role;
            }
        }
        return name;
    }
    std::array<float, 4> registerOf(ProgramType type, int32_t index) {
        const auto& constants = gpu().constants(type);
        return {constants[4 * index], constants[4 * index + 1], constants[4 * index + 2], constants[4 * index + 3]};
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
    EXPECT_DOUBLE_EQ(CountdownBar::wave(100 * M_PI, 0), 2.75);
    EXPECT_DOUBLE_EQ(CountdownBar::wave(100 * M_PI, 5000), 2.75 / 2);
    EXPECT_NEAR(CountdownBar::wave(200 * M_PI + 777, 3000), CountdownBar::wave(777, 3000), 1e-9);
}

// The play field's frame, as the state changes and draws that make it.
std::vector<std::string> frameCalls(bool firstFrame, bool withStrip = true, bool fieldShown = true) {
    std::vector<std::string> calls = {"setRenderToTexture", "setBlendFactors(SourceAlpha, OneMinusSourceAlpha)",
                                      "texture white", "drawTriangles", "setCulling(None)"};
    calls.insert(calls.end(), {"drawTriangles", "drawTriangles", "setBlendFactors(One, One)", "drawTriangles",
                               "drawTriangles"});
    // The engine's cache lets the depth state through only when it changes.
    if (firstFrame) {
        calls.push_back("setDepthTest(false, Always)");
    }
    calls.push_back("texture circle");
    calls.insert(calls.end(), Game::POINT_COUNT, "drawTriangles");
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
    frame();
    gpu().clearCalls();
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
        {0, 1, 0, {0, 0, 0, 1}},                  // background: brighter toward the front
        {18, 1, 0, {0.125, 0.125, 0.25, 1}},
        {35, 1, 1, {0.5f * 35 / 36 * 0.5f, 0.5f * 35 / 36 * 0.5f, 0.5f * 35 / 36, 1}},
        {36, 1, 0, {2.5, 2, 1, 1}},               // live: active when free, touched when held
        {37, 1, 1, {0.75f, 2.5f, 0.3f, 1}},
        {38, 1, 0.5, {1.625f, 2.25f, 0.65f, 1}},
        {39, 1.5, 0, {0.25, 0.25, 0.5, 1}},       // just scored: fading as they swell
        {41, 2, 1, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        PushPoint point;
        point.setXYZ(100, -50, 0);
        point.animSize = c.animSize;
        point.activeState = c.activeState;
        playfield.drawCircle(c.i, point, POINT_SIZE);
        const auto tint = registerOf(ProgramType::Fragment, 0);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(tint[channel], c.tint[channel], 1e-6) << c.i << " channel " << channel;
        }
    }
    // Radius P/2 × animSize around the centre, through the camera: clip x = 2x/w, y = 2y/h.
    camera.updateViewPort(720, 1280);
    camera.update();
    PushPoint point;
    point.setXYZ(100, -50, 0);
    point.animSize = 0.5;
    playfield.drawCircle(20, point, POINT_SIZE);
    EXPECT_EQ(registerOf(ProgramType::Vertex, 4), (std::array<float, 4>{36 * 2 / 720.0f, 0, 0, 100 * 2 / 720.0f}));
    EXPECT_EQ(registerOf(ProgramType::Vertex, 5), (std::array<float, 4>{0, 36 * 2 / 1280.0f, 0, -50 * 2 / 1280.0f}));
}

TEST_F(PlayfieldTest, TheFlashGlowsGreenInTheNextFramesClearColourAndTheCameraTakesTheScreen) {
    frame(0.8);
    EXPECT_EQ(CTX::ctx().clearColor().x, 0);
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
    playfield.drawField(EASY, 20000, 3, 0, 0);
    // The last copy drawn into the target is the mirrored countdown bar: 540 pixels of layout
    // width squeezed into the 1280-pixel screen, standing on the layout's base line.
    const auto xRow = registerOf(ProgramType::Vertex, 4);
    const auto yRow = registerOf(ProgramType::Vertex, 5);
    EXPECT_FLOAT_EQ(xRow[0], -540 / 1280.0f);
    EXPECT_FLOAT_EQ(yRow[1], 1);
    EXPECT_FLOAT_EQ(yRow[3], static_cast<float>(ScreenLayout::of(1280, 720).historyBase() / 360));
}
}  // namespace
