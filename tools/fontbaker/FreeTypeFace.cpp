/*
 * Wraps one FreeType library and one face, and turns FreeType's fixed-point measures into whole
 * pixels. The constructor sets the pixel size that all later metrics, glyphs and kernings depend
 * on. Rendering goes through the face's single glyph slot, so render copies the result out before
 * it returns, and calls on one object must not overlap.
 */
#include "FreeTypeFace.h"

#include <cmath>
#include <stdexcept>

namespace {

// 26.6 fixed point counts in 1/64 pixel: 96 is 1.5 and rounds to 2. Halves go away from zero, so
// -96 gives -2.
int32_t roundedPixels(FT_Pos value26Dot6) {
    return static_cast<int32_t>(std::lround(static_cast<double>(value26Dot6) / 64.0));
}

void check(FT_Error error, const std::string& what) {
    if (error != 0) {
        throw std::runtime_error(what + " (FreeType error " + std::to_string(error) + ")");
    }
}

} // namespace

FreeTypeFace::FreeTypeFace(const std::string& path, int32_t pixelSize) : _pixelSize(pixelSize) {
    check(FT_Init_FreeType(&_library), "cannot start FreeType");
    // A constructor that throws never gets its destructor run, so the library has to be released
    // here. A failed FT_Init_FreeType stays outside the try, as there is nothing to release yet.
    try {
        check(FT_New_Face(_library, path.c_str(), 0, &_face), "cannot open " + path);
        if (!FT_IS_SCALABLE(_face)) {
            throw std::runtime_error(path + " is not a scalable font");
        }
        // A width of 0 means the same as the height.
        check(FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize)), "cannot set the pixel size");
    } catch (...) {
        FT_Done_FreeType(_library); // also closes the face
        throw;
    }
}

FreeTypeFace::~FreeTypeFace() { FT_Done_FreeType(_library); }

std::string FreeTypeFace::familyName() const {
    return _face->family_name != nullptr ? _face->family_name : "";
}

int32_t FreeTypeFace::lineHeight() const { return roundedPixels(_face->size->metrics.height); }

int32_t FreeTypeFace::ascender() const { return roundedPixels(_face->size->metrics.ascender); }

// Index 0 is FreeType's answer for a character the face does not map.
bool FreeTypeFace::hasGlyph(char32_t code) const { return FT_Get_Char_Index(_face, code) != 0; }

FreeTypeFace::Glyph FreeTypeFace::render(char32_t code) const {
    // Unhinted: the game draws the glyphs scaled, so the outlines matter, not the pixel grid.
    check(FT_Load_Char(_face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING),
          "cannot render character " + std::to_string(static_cast<uint32_t>(code)));
    const FT_GlyphSlot slot = _face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The copy below takes one byte per pixel with 255 as full coverage, which holds for this
    // bitmap format alone.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256) {
        throw std::runtime_error("FreeType gave no 8-bit coverage");
    }
    Glyph glyph;
    glyph.code = code;
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.height = static_cast<int32_t>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The linear advance is 16.16 fixed point and free of hinting: 688128 is 10.5 pixels and
    // rounds to 11.
    const double advance16Dot16 = static_cast<double>(slot->linearHoriAdvance);
    glyph.advance = static_cast<int32_t>(std::lround(advance16Dot16 / 65536.0));
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int32_t row = 0; row < glyph.height; ++row) {
        // Rows in the bitmap are pitch bytes apart, which may be more than the width; the copy
        // closes that gap, so coverage is exactly width * height bytes.
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width,
                  glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
    }
    return glyph;
}

bool FreeTypeFace::hasKerning() const { return FT_HAS_KERNING(_face); }

int32_t FreeTypeFace::kerning(char32_t left, char32_t right) const {
    FT_Vector delta{0, 0};
    // Unfitted values keep their fraction, so the rounding happens once, below; a pair of 20/64
    // pixel comes out as 0.
    check(FT_Get_Kerning(_face, FT_Get_Char_Index(_face, left), FT_Get_Char_Index(_face, right),
                         FT_KERNING_UNFITTED, &delta),
          "cannot read the kerning");
    return roundedPixels(delta.x);
}
