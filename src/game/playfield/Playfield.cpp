#include "game/playfield/Playfield.h"

#include "game/ColorTable.h"
#include "game/Game.h"
#include "game/GameAssets.h"
#include "game/screens/ScreenLayout.h"
#include "game/PushPoint.h"
#include "game/playfield/FieldTextures.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "platform/gpu/Gpu.h"

#include <utility>

using platform::BlendFactor;

Playfield::Playfield(OrthographicCamera& camera)
    : Playfield(FieldTextures::shared(CTX::ctx().width(), GameAssets::IMG_CIRCLE, GameAssets::IMG_CONNECTION),
                camera) {}

Playfield::Playfield(std::shared_ptr<FieldTextures> textures, OrthographicCamera& camera)
    : _sharedTextures(std::move(textures)),
      _textures(*_sharedTextures),
      _cam(camera),
      _quad(CTXMesh::quad(false, false, true)),
      _circle(CTXMesh::ring(16, 0.3, false, false, true)),
      _shader(*_circle, true, false, true, true),
      _shaderStats(_connections.mesh(), true, false, true, true) {}

double Playfield::layoutWidth() { return ScreenLayout::current().width; }

void Playfield::initMeshStats() { _history.initMeshStats(); }

void Playfield::updateStatsTex(int32_t score, double time, double prevDeltaTime, double timeBonus) {
    _history.updateStatsTex(score, time, prevDeltaTime, timeBonus, layoutWidth(), CTX::ctx().height());
}

void Playfield::drawField(const ColorTable& colors, double time, int32_t score, double wave, double flashFactor) {
    CTX& ctx = CTX::ctx();
    const double w = ctx.width();
    const double h = ctx.height();
    const ScreenLayout layout = ScreenLayout::current();
    const double width = layout.width;
    const double xScale = width / w;
    // The base line in normalised units, which are h/2 pixels up.
    const double baseY = layout.historyBase() / (h / 2);
    _colors.updateColors(colors, time);
    CTX::gpuContext()->setRenderToTexture(*_textures.texTarget.texHandle);
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
    // It covers the whole target, which is therefore never cleared.
    const V3& colBackground = _colors.colBackground();
    drawQuad(_textures.texWhite, colBackground.x, colBackground.y, colBackground.z);
    _countdown.updateTimerMesh(time, wave, flashFactor, width, h);
    // The mirrored copies reverse the winding.
    CTX::gpuContext()->setCulling(platform::TriangleFace::None);
    _history.draw(_shaderStats, _matrix, score, width, xScale, baseY);
    ctx.setBlendMode(BlendFactor::One, BlendFactor::One);
    _countdown.draw(_shaderStats, _matrix, xScale, baseY);
    ctx.setDepthTest(false, platform::CompareMode::Always);
    ctx.clearColor().setXYZ(0, 0.5 * flashFactor, 0);
    _cam.updateViewPort(w, h);
    _cam.update();
    ctx.clearAllBinds();
    _textures.texCircle.bindAt(0);
}

// The quad over the whole drawing target, textured and tinted, without the camera.
void Playfield::drawQuad(CTXTexture& texture, double r, double g, double b) {
    texture.bindAt(0);
    _shader.setColorTint(r, g, b, 1);
    _shader.setColorOffset(0, 0, 0, 0);
    _shader.setMatrix(_identity);
    _shader.bind();
    _quad->bind();
    _quad->draw();
}

void Playfield::drawCircle(int32_t i, const PushPoint& point, double pointSize) {
    const V3& tint = circleTint(i, point);
    _shader.setColorTint(tint.x, tint.y, tint.z, 1);
    const double radius = pointSize / 2 * point.animSize;
    _matrix.idt().setTranslation(point.x, point.y, 0).scale(radius, radius, 1);
    _shader.setMatrix(_mvp.mul(_matrix, _cam.combined));
    _shader.bind();
    _circle->bind();
    _circle->draw();
}

// Live circles turn from the active to the touched colour as they are held; background ones
// grow brighter toward the front of the list; the ones just scored fade as they swell.
V3& Playfield::circleTint(int32_t i, const PushPoint& point) {
    if (i >= Game::FIRST_FADING) {
        return _tint.setV(_colors.colInActive()).scale(2 - point.animSize);
    }
    if (i >= Game::FIRST_LIVE) {
        return _colors.liveColor(point.activeState, _tint);
    }
    return _tint.setV(_colors.colInActive()).scale(0.5 * i / Game::FIRST_LIVE);
}

void Playfield::drawConnections(const PushPoint& p1, const PushPoint& p2, const PushPoint& p3, double pointSize) {
    _textures.texConnection.bindAt(0);
    _connections.updateConnections(p1, p2, p3, pointSize, CTX::ctx().width(), _colors);
    _shaderStats.setMatrix(_cam.combined);
    _shaderStats.setColorTint(1, 1, 1, 1);
    _shaderStats.bind();
    CTXMesh& strip = _connections.mesh();
    strip.bind();
    strip.draw();
    strip.clearBinds();
}

void Playfield::drawToScreen(bool fieldHidden, double brightness) {
    CTX& ctx = CTX::ctx();
    ctx.setBlendMode(BlendFactor::One, BlendFactor::Zero);
    CTX::gpuContext()->setRenderToBackBuffer();
    if (!fieldHidden) {
        drawQuad(_textures.texTarget, brightness, brightness, brightness);
    }
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::One);
}
