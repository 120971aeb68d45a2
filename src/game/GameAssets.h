#pragma once

#include <string_view>

// Where the game's images, sounds and font lie among the embedded files (util/Assets.h), by the
// names the game uses for them. The images are texture containers that the build bakes from the
// PNG files of the same name with their mip levels. The icons are white symbols whose alpha is their light,
// drawn premultiplied; the text-button face is white with alpha too but drawn without undoing the
// premultiplication; the circle and the strip are opaque grey light for additive drawing.
namespace GameAssets {

inline constexpr std::string_view ICON_FOLLOWME = "images/icon-followme.lxt";
inline constexpr std::string_view ICON_SOUND = "images/icon-sound.lxt";
inline constexpr std::string_view ICON_SOUND_OFF = "images/icon-sound-off.lxt";
inline constexpr std::string_view ICON_PAUSE = "images/icon-pause.lxt";
inline constexpr std::string_view ICON_PLAY = "images/icon-play.lxt";
inline constexpr std::string_view ICON_LEADERBOARD = "images/icon-leaderboard.lxt";
inline constexpr std::string_view ICON_ACHIEVEMENT = "images/icon-achievement.lxt";
inline constexpr std::string_view ICON_NEXT = "images/icon-next.lxt";
inline constexpr std::string_view ICON_PREV = "images/icon-prev.lxt";
inline constexpr std::string_view ICON_GPLUS = "images/icon-gplus.lxt";
inline constexpr std::string_view ICON_SQUARE = "images/icon-square.lxt";

inline constexpr std::string_view IMG_CIRCLE = "images/circle.lxt";
inline constexpr std::string_view IMG_CONNECTION = "images/connection.lxt";

inline constexpr std::string_view IMG_FONT = "font/dejavu-sans_0.lxt";
inline constexpr std::string_view FONT_TXT = "font/dejavu-sans.fnt";

inline constexpr std::string_view SCORESOUND = "sounds/score.wav";
inline constexpr std::string_view SCORESOUNDB = "sounds/score-quick.wav";
inline constexpr std::string_view BONUSSOUND = "sounds/bonus.wav";
inline constexpr std::string_view GAMEOVERSOUND = "sounds/gameover.wav";

} // namespace GameAssets
