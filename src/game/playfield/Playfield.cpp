#include "game/playfield/Playfield.h"

#include "game/PortraitArea.h"
#include "game/playfield/FieldTextures.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "platform/gpu/Gpu.h"

using platform::BlendFactor;

Playfield::Playfield(FieldTextures& textures, OrthographicCamera& camera)
    : _textures(textures),
      _cam(camera),
      _quad(CTXMesh::quad(false, false, true)),
      _circle(CTXMesh::ring(16, 0.3, false, false, true)),
      _shader(*_circle, true, false, true, true),
      _shaderStats(_connections.mesh(), true, false, true, true) {}

void Playfield::drawField(const V3& background, const V3& circleBackground, const V3& circleActive,
                          const V3& circleWarn, const V3& circleTouched, double time, int32_t score,
                          double wave, double flashFactor) {
    CTX& ctx = CTX::ctx();
    const double w = ctx.width();
    const double h = ctx.height();
    // On a landscape stage the history and the countdown stand on a centred portrait area.
    const double layoutWidth = PortraitArea::width(w, h);
    const double xScale = layoutWidth / w;
    _colors.updateColors(background, circleBackground, circleActive, circleWarn, circleTouched, time);
    CTX::gpuContext()->setRenderToTexture(*_textures.texTarget.texHandle);
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
    // It covers the whole target, which is therefore never cleared.
    const V3& colBackground = _colors.colBackground();
    drawQuad(_textures.texWhite, colBackground.x, colBackground.y, colBackground.z);
    _countdown.updateTimerMesh(time, wave, flashFactor, layoutWidth, h);
    // The mirrored copies reverse the winding.
    CTX::gpuContext()->setCulling(platform::TriangleFace::None);
    _history.draw(_shaderStats, _matrix, score, layoutWidth, xScale, layoutWidth / h);
    ctx.setBlendMode(BlendFactor::One, BlendFactor::One);
    _countdown.draw(_shaderStats, _matrix, xScale, layoutWidth / h);
    ctx.setDepthTest(false, platform::CompareMode::Always);
    ctx.clearColor().setXYZ(0, 0.5 * flashFactor, 0);
    _cam.updateViewPort(w, h);
    _cam.update();
    ctx.clearAllBinds();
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

void Playfield::beginCircles() { _textures.texCircle.bindAt(0); }

void Playfield::drawCircle(int32_t i, const V3& position, double animSize, double activeState,
                           double pointSize) {
    const V3& tint = circleTint(i, animSize, activeState);
    _shader.setColorTint(tint.x, tint.y, tint.z, 1);
    const double radius = pointSize / 2 * animSize;
    _matrix.idt().setTranslation(position.x, position.y, 0).scale(radius, radius, 1);
    _shader.setMatrix(_mvp.mul(_matrix, _cam.combined));
    _shader.bind();
    _circle->bind();
    _circle->draw();
}

// Live circles turn from the active to the touched colour as they are held; background ones
// grow brighter toward the front of the list; the ones just scored fade as they swell.
V3& Playfield::circleTint(int32_t i, double animSize, double activeState) {
    if (i >= SCORED_FIRST) {
        return _tint.setV(_colors.colInActive()).scale(2 - animSize);
    }
    if (i >= LIVE_FIRST) {
        return _colors.liveColor(activeState, _tint);
    }
    return _tint.setV(_colors.colInActive()).scale(0.5 * i / LIVE_FIRST);
}

void Playfield::drawConnections(double time, const ConnectionStrip::End& p1, const ConnectionStrip::End& p2,
                                const ConnectionStrip::End& p3, double pointSize) {
    if (time <= 0) {
        return;
    }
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

void Playfield::drawToScreen(bool fieldHidden) {
    CTX& ctx = CTX::ctx();
    ctx.setBlendMode(BlendFactor::One, BlendFactor::Zero);
    CTX::gpuContext()->setRenderToBackBuffer();
    if (!fieldHidden) {
        drawQuad(_textures.texTarget, 1, 1, 1);
    }
    ctx.setBlendMode(BlendFactor::SourceAlpha, BlendFactor::One);
}
