#pragma once

#include <string_view>

// Settings of the build: the identifiers and links that outside services issue. Placeholders of the
// right form until the real ones are known.
namespace BuildSettings {

// The site of the sound library that the credits name and link to.
inline constexpr std::string_view SOUNDS_SITE_URL = "https://www.sounds-library.example";

} // namespace BuildSettings
