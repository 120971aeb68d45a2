#pragma once

#include <array>
#include <string_view>

#include "game/screens/ScreenIcons.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/resources/CTXTexture.h"

// The interface's images and the game font, uploaded once from the embedded texture containers
// (with their mip levels) and kept for the whole run.
class ScreenImages {
public:
    // Throws when an embedded file is missing or malformed: the build ships them all.
    ScreenImages();
    ScreenImages(const ScreenImages&) = delete;
    ScreenImages& operator=(const ScreenImages&) = delete;

    const ScreenIcons& icons() const { return _icons; }
    const BitmapFont& font() const { return _font; }

private:
    static constexpr std::size_t ICON_COUNT = 11;

    std::array<CTXTexture, ICON_COUNT> _textures;
    ScreenIcons _icons;
    CTXTexture _fontPage;
    BitmapFont _font;
};
