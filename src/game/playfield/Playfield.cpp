/*
 * Draws one frame of the play field in a fixed order. drawField selects and clears the square
 * target, draws the history and countdown into it and updates the camera; drawCircle and
 * drawConnections rely on that camera and set neither target nor blend mode themselves;
 * drawToScreen then returns to the screen and stretches the target over it. The game's values
 * arrive as arguments, while colours, meshes and scratch matrices persist here between calls.
 */
#include "game/playfield/Playfield.h"

#include "game/ColorTable.h"
#include "game/GameAssets.h"
#include "game/PushPoint.h"
#include "game/playfield/FieldTextures.h"
#include "game/screens/ScreenLayout.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "platform/gpu/Gpu.h"

#include <utility>

using platform::BlendFactor;

Playfield::Playfield(OrthographicCamera& camera)
    : Playfield(FieldTextures::shared(CTX::ctx().width(), GameAssets::IMG_CIRCLE, GameAssets::IMG_CONNECTION),
                camera) {}

// The shared pointer is declared before the reference, so it is initialised first and then keeps
// the referenced textures alive as long as this object.
Playfield::Playfield(std::shared_ptr<FieldTextures> textures, OrthographicCamera& camera)
    : _sharedTextures(std::move(textures)), _textures(*_sharedTextures), _cam(camera),
      _quad(CTXMesh::quad(false, false, true)), _shader({.mipmap = true, .offset = false}) {}

double Playfield::layoutWidth() { return ScreenLayout::current().width; }

void Playfield::initMeshStats() { _history.initMeshStats(); }

void Playfield::updateStatsTex(int32_t score, double time, double prevDeltaTime, double timeBonus) {
    _history.updateStatsTex(score, time, prevDeltaTime, timeBonus, layoutWidth(), CTX::ctx().height());
}

Playfield::BarPlacement Playfield::barPlacement() {
    const ScreenLayout layout = ScreenLayout::current();
    // The base line in normalised units, which are h/2 pixels up.
    return {layout.width, layout.width / CTX::ctx().width(),
            layout.historyBase() / (CTX::ctx().height() / 2.0)};
}

void Playfield::appendHistory(CTXBatch& batch, int32_t score) {
    const BarPlacement place = barPlacement();
    _history.draw(batch, _matrix, score, place.width, place.xScale, place.baseY);
}

void Playfield::appendCountdown(CTXBatch& batch) {
    const BarPlacement place = barPlacement();
    _countdown.draw(batch, _matrix, place.xScale, place.baseY);
}

void Playfield::drawField(const ColorTable& colors, double time, int32_t score, double wave,
                          double flashFactor) {
    CTX& ctx = CTX::ctx();
    const double w = ctx.width();
    const double h = ctx.height();
    _colors.updateColors(colors, time);
    ctx.setDepthTest(false, platform::CompareMode::Always);
    // The mirrored copies reverse the winding.
    ctx.setCulling(platform::TriangleFace::None);
    ctx.setRenderTarget(_textures.texTarget.texHandle);
    const V3& colBackground = _colors.colBackground();
    CTX::gpuContext()->clear(colBackground.x, colBackground.y, colBackground.z);
    // The history blends by alpha; the countdown below is added instead, so its black vertices
    // leave the picture unchanged and its edges fade out.
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
    _countdown.updateTimerMesh(time, wave, flashFactor, layoutWidth(), h);
    CTXBatch& batch = ctx.batch();
    batch.setMaterial(_shader, _textures.texWhite.texHandle);
    appendHistory(batch, score);
    ctx.setBlendMode(BlendFactor::One, BlendFactor::One);
    appendCountdown(batch);
    ctx.clearColor().setXYZ(0, 0.5 * flashFactor, 0);
    _cam.updateViewPort(w, h);
    _cam.update();
}

void Playfield::drawCircle(int32_t i, const PushPoint& point, double pointSize) {
    const V3& tint = _colors.circleTint(i, point, _tint);
    // With pointSize 100 and animSize 1.5 the radius is 75, and the 2 by 2 rectangle scaled by it
    // spans 150 pixels, centred on the point.
    const double radius = pointSize / 2 * point.animSize;
    _mvp = _cam.combined;
    _mvp.translate(point.x - radius, point.y - radius, 0).scale(radius, radius, 1);
    CTXBatch& batch = CTX::ctx().batch();
    batch.setMaterial(_shader, _textures.texCircle.texHandle);
    // The square around the circle, from its corner (-1, -1) in units of the radius: the image is
    // dark inside the ring and outside it, so the square adds the light of a circle mesh.
    batch.rectangle(_mvp, 2, 2, 0, 1, 1, 0, {tint.x, tint.y, tint.z, 1}, {});
}

void Playfield::drawConnections(const PushPoint& p1, const PushPoint& p2, const PushPoint& p3,
                                double pointSize) {
    // The strip's mesh is rebuilt from the three points before it is appended; appendConnections
    // alone would repeat the previous strip.
    _connections.updateConnections(p1, p2, p3, pointSize, CTX::ctx().width(), _colors);
    CTXBatch& batch = CTX::ctx().batch();
    batch.setMaterial(_shader, _textures.texConnection.texHandle);
    appendConnections(batch);
}

void Playfield::appendConnections(CTXBatch& batch) {
    batch.appendQuads(_connections.mesh(), _cam.combined, {1, 1, 1, 1}, {});
}

void Playfield::drawToScreen(bool fieldHidden, double brightness) {
    CTX& ctx = CTX::ctx();
    // Source replaces destination, so a brightness below 1 darkens the picture rather than letting
    // the clear colour through.
    ctx.setBlendMode(BlendFactor::One, BlendFactor::Zero);
    ctx.setRenderTarget(nullptr);
    // Only the quad is skipped for a hidden field; the switch to the screen and the final blend
    // mode still take place for whatever is drawn next.
    if (!fieldHidden) {
        ctx.batch().setMaterial(_shader, _textures.texTarget.texHandle);
        ctx.batch().appendQuads(*_quad, _identity, {brightness, brightness, brightness, 1}, {});
    }
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::One);
}
