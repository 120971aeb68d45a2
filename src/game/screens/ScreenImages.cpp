/*
 * Uploads each icon into its own texture, publishes the textures' addresses through ScreenIcons,
 * then uploads the font page and loads the font from its text descriptor. All of it happens in the
 * constructor, so a finished object has its icons and font ready.
 */
#include "game/screens/ScreenImages.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "game/EmbeddedTexture.h"
#include "game/GameAssets.h"
#include "util/Assets.h"

namespace {

std::runtime_error missing(std::string_view path) {
    return std::runtime_error("embedded file missing: " + std::string(path));
}

} // namespace

ScreenImages::ScreenImages() {
    // Pairs each ScreenIcons field with its file. A new icon needs a field, a row here and a
    // higher ICON_COUNT: surplus rows do not compile, but a missing one would leave an empty
    // entry.
    const std::array<std::pair<CTXTexture * ScreenIcons::*, std::string_view>, ICON_COUNT> icons = {{
        {&ScreenIcons::iconFollowMe, GameAssets::ICON_FOLLOWME},
        {&ScreenIcons::iconSound, GameAssets::ICON_SOUND},
        {&ScreenIcons::iconSoundOff, GameAssets::ICON_SOUND_OFF},
        {&ScreenIcons::iconPause, GameAssets::ICON_PAUSE},
        {&ScreenIcons::iconPlay, GameAssets::ICON_PLAY},
        {&ScreenIcons::iconLeaderboard, GameAssets::ICON_LEADERBOARD},
        {&ScreenIcons::iconAchievement, GameAssets::ICON_ACHIEVEMENT},
        {&ScreenIcons::iconNext, GameAssets::ICON_NEXT},
        {&ScreenIcons::iconPrev, GameAssets::ICON_PREV},
        {&ScreenIcons::iconGPlus, GameAssets::ICON_GPLUS},
        {&ScreenIcons::iconSquare, GameAssets::ICON_SQUARE},
    }};
    for (std::size_t i = 0; i < ICON_COUNT; ++i) {
        EmbeddedTexture::upload(_textures[i], icons[i].second);
        // The address stays valid because the array is a member and the class cannot be copied.
        _icons.*icons[i].first = &_textures[i];
    }
    EmbeddedTexture::upload(_fontPage, GameAssets::IMG_FONT);
    const auto descriptor = Assets::findText(GameAssets::FONT_TXT);
    if (!descriptor) throw missing(GameAssets::FONT_TXT);
    _font.load(&_fontPage, *descriptor);
}
