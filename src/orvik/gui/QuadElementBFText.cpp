#include "orvik/gui/QuadElementBFText.h"

#include "orvik/BatchShader.h"
#include "orvik/CTX.h"
#include "orvik/gui/GlyphMeshSink.h"
#include "orvik/math/V3.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXTexture.h"

QuadElementBFText::QuadElementBFText(std::string_view text, int32_t align, const BitmapFont* bitmapFont,
                                     double scaleFac, bool autoSize)
    : _mesh(std::make_unique<CTXMesh>(false, false, true)), _align(align), _bitmapFont(bitmapFont),
      _scale(scaleFac), _autoSize(autoSize) {
    setText(text);
}

QuadElementBFText::~QuadElementBFText() = default;

QuadElementBFText& QuadElementBFText::setText(std::string_view text) {
    if (text != _text) {
        _text = text;
        textChanged();
    }
    return *this;
}

void QuadElementBFText::setScale(double scale) {
    if (scale != _scale) {
        _scale = scale;
        textChanged();
    }
}

void QuadElementBFText::textChanged() {
    markDirty();
    _dirtyText = true;
    updateSize();
}

void QuadElementBFText::updateSize() {
    if (!_autoSize || _bitmapFont == nullptr) {
        return;
    }
    V3 size;
    _bitmapFont->calcSize(_text, size);
    setSize(size.x * _scale, size.y * _scale);
}

void QuadElementBFText::updateQuad() {
    if (!_dirtyText) {
        return;
    }
    _dirtyText = false;
    ++_layoutCount;
    _mesh->reset();
    GlyphMeshSink glyphs(*_mesh);
    _bitmapFont->appendToMesh(glyphs, _text, _align, 0, height(), width(), _scale);
}

QuadElement::SelfDraw QuadElementBFText::drawSelf(const M44& m, const Camera& camera) {
    fireEvent(EVENT_ENTER_DRAWING, &camera);
    if (_bitmapFont == nullptr) {
        return SelfDraw::Culled;
    }
    updateSelf(m);
    if (_mesh->triCount() > 0) {
        const CTXTexture* page = _bitmapFont->texture();
        CTXBatch& batch = CTX::ctx().batch();
        batch.setMaterial(shader(), page ? page->texHandle : nullptr);
        batch.appendQuads(_glyphsCopy, _layoutCount, *_mesh, screenMatrix(camera),
                          {rgbaMul.r, rgbaMul.g, rgbaMul.b, rgbaMul.a},
                          {rgbaOffset.r, rgbaOffset.g, rgbaOffset.b, rgbaOffset.a});
    }
    return SelfDraw::NotCulled;
}

void QuadElementBFText::dispose() {
    if (_mesh != nullptr) {
        _mesh->dispose();
        _mesh.reset();
    }
    QuadElement::dispose();
}
