#pragma once

#include "orvik/gui/BitmapFont.h"

class CTXMesh;

// Writes the glyph quads of a text layout into a mesh of positions and texture coordinates:
// four vertices and two triangles a glyph, facing +z.
class GlyphMeshSink final : public BitmapFont::GlyphSink {
public:
    explicit GlyphMeshSink(CTXMesh& mesh) : _mesh(mesh) {}

    void pushGlyph(const BitmapFont::GlyphQuad& quad) override;

private:
    CTXMesh& _mesh;
};
