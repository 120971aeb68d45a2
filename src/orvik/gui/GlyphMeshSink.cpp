/*
 * Appends each glyph's corners in the order top-left, top-right, bottom-left, bottom-right, then
 * two triangles that address them backwards from the newest vertex, -1 being bottom-right.
 */
#include "orvik/gui/GlyphMeshSink.h"

#include "orvik/resources/CTXMesh.h"

void GlyphMeshSink::pushGlyph(const BitmapFont::GlyphQuad& quad) {
    const double right = quad.left + quad.width;
    const double bottom = quad.top - quad.height;
    _mesh.pushData({quad.left, quad.top, 0, quad.uA, quad.vA})
        .pushData({right, quad.top, 0, quad.uB, quad.vA})
        .pushData({quad.left, bottom, 0, quad.uA, quad.vB})
        .pushData({right, bottom, 0, quad.uB, quad.vB})
        .pushTriangle(-4, -3, -2)
        .pushTriangle(-2, -3, -1);
}
