#pragma once

#include <cstdint>
#include <memory>

#include "game/playfield/ConnectionStrip.h"
#include "game/playfield/CountdownBar.h"
#include "game/playfield/FieldColors.h"
#include "game/playfield/ScoreHistory.h"
#include "orvik/BatchShader.h"
#include "orvik/math/M44.h"
#include "orvik/math/V3.h"
#include "orvik/resources/CTXMesh.h"

class ColorTable;
class CTXBatch;
class CTXTexture;
class FieldTextures;
class OrthographicCamera;
class PushPoint;

// Draws the play field: the background, the score history and the countdown bar into a square
// render target at reduced resolution, then the 42 circles and the strip joining the live ones
// through the game's camera, and finally the target stretched upright over the whole screen.
// The game calls the steps in frame order between its rules; the rules' values come in as
// arguments. Everything goes through the engine's batch.
class Playfield {
public:
    // With the textures shared by every game object (made by the first); the camera is the
    // game's and outlives the play field.
    explicit Playfield(OrthographicCamera& camera);
    Playfield(std::shared_ptr<FieldTextures> textures, OrthographicCamera& camera);

    // The history of a new game, and the bar of a point just scored (see ScoreHistory).
    void initMeshStats();
    void updateStatsTex(int32_t score, double time, double prevDeltaTime, double timeBonus);

    // The colour smoothing toward the mode's colours, the background, the score history and the
    // countdown bar drawn into the render target; then the clear colour of the next frame from
    // the flash strength and the camera set to the screen.
    void drawField(const ColorTable& colors, double time, int32_t score, double wave, double flashFactor);
    // Circle i of the list, after its size step; pointSize in pixels.
    void drawCircle(int32_t i, const PushPoint& point, double pointSize);
    // The strip joining the three live circles.
    void drawConnections(const PushPoint& p1, const PushPoint& p2, const PushPoint& p3, double pointSize);
    // The render target over the whole screen at the given brightness (below 1 dims it), unless
    // the field is hidden (the credits panel shows on the clear colour alone); then the blend
    // state the interface draws in.
    void drawToScreen(bool fieldHidden, double brightness = 1);

    // The score history's and the countdown bar's quads for the score, as drawField appends them
    // (in the material and blend state it sets), and the strip's as drawConnections last made it.
    void appendHistory(CTXBatch& batch, int32_t score);
    void appendCountdown(CTXBatch& batch);
    void appendConnections(CTXBatch& batch);
    const ScoreHistory& history() const { return _history; }
    const ConnectionStrip& connections() const { return _connections; }
    const FieldColors& colors() const { return _colors; }

private:
    std::shared_ptr<FieldTextures> _sharedTextures;
    FieldTextures& _textures;
    OrthographicCamera& _cam;
    FieldColors _colors;
    ScoreHistory _history;
    CountdownBar _countdown;
    ConnectionStrip _connections;
    std::unique_ptr<CTXMesh> _quad;
    // Every texture of the field is opaque (the images are grey light, the white texture and the
    // target have alpha 1 throughout), so none is divided back by its alpha; and the field's
    // quads carry no colour offset.
    BatchShader _shader;
    // Scratch matrices: one for the history's and the countdown's placement, one for each circle
    // on the camera.
    M44 _matrix;
    M44 _mvp;
    const M44 _identity;
    V3 _tint;

    // The width the layout of the history and the countdown uses: the screen's, or on a
    // landscape stage that of a centred portrait area (see ScreenLayout).
    static double layoutWidth();
    // Where the history and the countdown stand: the layout's width (pixels), the squeeze onto
    // it and the base line (normalised units).
    struct BarPlacement {
        double width;
        double xScale;
        double baseY;
    };
    static BarPlacement barPlacement();
};
