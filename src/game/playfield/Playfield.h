#pragma once

#include <cstdint>
#include <memory>

#include "game/playfield/ConnectionStrip.h"
#include "game/playfield/CountdownBar.h"
#include "game/playfield/FieldColors.h"
#include "game/playfield/ScoreHistory.h"
#include "orvik/BasicShader.h"
#include "orvik/math/M44.h"
#include "orvik/math/V3.h"
#include "orvik/resources/CTXMesh.h"

class CTXTexture;
class FieldTextures;
class OrthographicCamera;

// Draws the play field: the background, the score history and the countdown bar into a square
// render target at reduced resolution, then the 42 circles and the strip joining the live ones
// through the game's camera, and finally the target stretched upright over the whole screen.
// The game calls the steps in frame order between its rules; the rules' values come in as
// arguments.
class Playfield {
public:
    // The circles by index: background ones below LIVE_FIRST, then the three live ones, then
    // the three just scored.
    static constexpr int32_t POINTS = 42;
    static constexpr int32_t LIVE_FIRST = POINTS - 6;
    static constexpr int32_t SCORED_FIRST = POINTS - 3;

    // The textures are shared and outlive the play field; the camera is the game's.
    Playfield(FieldTextures& textures, OrthographicCamera& camera);

    // The colour smoothing, the background, the score history and the countdown bar drawn into
    // the render target; then the depth state, the clear colour of the next frame from the
    // flash strength, the camera set to the screen, and every binding cleared.
    void drawField(const V3& background, const V3& circleBackground, const V3& circleActive,
                   const V3& circleWarn, const V3& circleTouched, double time, int32_t score, double wave,
                   double flashFactor);
    // Before the circles: their texture.
    void beginCircles();
    // Circle i of the list, after its size step; pointSize in pixels.
    void drawCircle(int32_t i, const V3& position, double animSize, double activeState, double pointSize);
    // The strip joining the three live circles, drawn only while time remains.
    void drawConnections(double time, const ConnectionStrip::End& p1, const ConnectionStrip::End& p2,
                         const ConnectionStrip::End& p3, double pointSize);
    // The render target over the whole screen, unless the field is hidden (the credits panel
    // shows on the clear colour alone); then the blend state the interface draws in.
    void drawToScreen(bool fieldHidden);

    ScoreHistory& history() { return _history; }
    const FieldColors& colors() const { return _colors; }

private:
    FieldTextures& _textures;
    OrthographicCamera& _cam;
    FieldColors _colors;
    ScoreHistory _history;
    CountdownBar _countdown;
    ConnectionStrip _connections;
    std::unique_ptr<CTXMesh> _quad;
    std::unique_ptr<CTXMesh> _circle;
    BasicShader _shader;
    BasicShader _shaderStats;
    // One scratch matrix for every copy and circle of a frame, and the product with the camera.
    M44 _matrix;
    M44 _mvp;
    const M44 _identity;
    V3 _tint;

    void drawQuad(CTXTexture& texture, double r, double g, double b);
    V3& circleTint(int32_t i, double animSize, double activeState);
};
