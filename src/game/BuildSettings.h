#pragma once

#include <string_view>

// Settings of the build: the identifiers and links that outside services issue. Placeholders of the
// right form until the real ones are known.
namespace BuildSettings {

// The site of the sound library that the credits name and link to.
inline constexpr std::string_view SOUNDS_SITE_URL = "https://www.sounds-library.example";

// The ad service's publisher identifier: 15 characters.
inline constexpr std::string_view ADMOB_PUBLISHER_ID = "a15000000000000";
// The ad unit: a fixed prefix, a 16-digit account number, a slash and a 10-digit unit number.
inline constexpr std::string_view ADMOB_AD_UNIT_ID = "ca-app-pub-0000000000000000/0000000000";

} // namespace BuildSettings
