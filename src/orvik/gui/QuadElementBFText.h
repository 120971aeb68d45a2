#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "orvik/CTXBatch.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/gui/QuadElement.h"

class CTXMesh;

// A node that shows a text in a bitmap font. Its rectangle is the text box: lines start at its
// top edge and run downward, its width is the wrap width, and with auto size it follows the text.
// The glyph mesh is rebuilt only at the first recomputation after the text or the font scale
// changed; text nodes are never culled.
class QuadElementBFText : public QuadElement {
public:
    // align: BitmapFont::ALIGN_CENTER, ALIGN_RIGHT, or left for any other value. The font belongs
    // to the caller; without one the node draws nothing, nor do its children.
    QuadElementBFText(std::string_view text, int32_t align, const BitmapFont* bitmapFont, double scaleFac = 1,
                      bool autoSize = true);
    ~QuadElementBFText() override;

    const std::string& text() const { return _text; }
    // Nothing if the text equals the current one.
    QuadElementBFText& setText(std::string_view text);
    // Font units times the scale give the node's local units.
    double scale() const { return _scale; }
    // The glyphs' quads in the node's own space.
    const CTXMesh& glyphMesh() const { return *_mesh; }
    void setScale(double scale);
    double bottom() const { return y(); }
    // Times the glyphs were laid out.
    int32_t layoutCount() const { return _layoutCount; }
    double top() const { return y() + scaledHeight(); }

    // Also frees the glyph mesh.
    void dispose() override;

protected:
    void updateQuad() override;
    SelfDraw drawSelf(const M44& m, const Camera& camera) override;

private:
    void textChanged();
    void updateSize();

    std::unique_ptr<CTXMesh> _mesh;
    std::string _text;
    int32_t _align;
    const BitmapFont* _bitmapFont;
    double _scale;
    bool _autoSize;
    bool _dirtyText = true;
    int32_t _layoutCount = 0;
    CTXBatch::Copy _glyphsCopy;
};
