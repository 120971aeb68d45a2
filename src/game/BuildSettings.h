#pragma once

#include <string_view>

// Settings of the build: the identifiers and links that outside services issue. Placeholders of the
// right form until the real ones are known.
namespace BuildSettings {

// The site of the sound library that the credits name and link to.
inline constexpr std::string_view SOUNDS_SITE_URL = "https://www.sounds-library.example";
// The author's pages that the credits panel's follow buttons open.
inline constexpr std::string_view TWITTER_URL = "https://twitter.com/kolvenar";
inline constexpr std::string_view GPLUS_URL = "https://plus.google.com/+Kolvenar";
// The game's identifier in the Android store; the rate panel opens its page there: in the store app
// on Android, as the store's web page where no store app exists (desktop, browser, iOS).
inline constexpr std::string_view STORE_ID = "com.kolvenar.lumadex";
inline constexpr std::string_view STORE_LINK_PREFIX = "market://details?id=";
inline constexpr std::string_view STORE_WEB_LINK_PREFIX = "https://play.google.com/store/apps/details?id=";

// The ad service's publisher identifier: 15 characters.
inline constexpr std::string_view ADMOB_PUBLISHER_ID = "a15000000000000";
// The ad unit: a fixed prefix, a 16-digit account number, a slash and a 10-digit unit number.
inline constexpr std::string_view ADMOB_AD_UNIT_ID = "ca-app-pub-0000000000000000/0000000000";

// Achievements and leaderboards as Google Play Games issues them: 18 characters each. The game
// also hands the achievement identifiers to Game Center as its own.
inline constexpr std::string_view ACH_20_POINTS = "CgkI00000000EAIQAQ";
inline constexpr std::string_view ACH_50_POINTS = "CgkI00000000EAIQAg";
inline constexpr std::string_view ACH_100_POINTS = "CgkI00000000EAIQAw";
inline constexpr std::string_view ACH_150_POINTS = "CgkI00000000EAIQBA";
inline constexpr std::string_view ACH_200_POINTS = "CgkI00000000EAIQBQ";
inline constexpr std::string_view ACH_NORMAL_MODE_UNLOCKED = "CgkI00000000EAIQBg";
inline constexpr std::string_view ACH_50_POINTS_NORMAL = "CgkI00000000EAIQBw";
inline constexpr std::string_view ACH_100_POINTS_NORMAL = "CgkI00000000EAIQCA";
inline constexpr std::string_view ACH_150_POINTS_NORMAL = "CgkI00000000EAIQCQ";
inline constexpr std::string_view ACH_200_POINTS_NORMAL = "CgkI00000000EAIQCg";
inline constexpr std::string_view ACH_HARD_MODE_UNLOCKED = "CgkI00000000EAIQCw";
inline constexpr std::string_view ACH_50_POINTS_HARD = "CgkI00000000EAIQDA";
inline constexpr std::string_view ACH_100_POINTS_HARD = "CgkI00000000EAIQDQ";
inline constexpr std::string_view ACH_150_POINTS_HARD = "CgkI00000000EAIQDg";
inline constexpr std::string_view ACH_200_POINTS_HARD = "CgkI00000000EAIQDw";
inline constexpr std::string_view ACH_YOU_WON = "CgkI00000000EAIQEA";

inline constexpr std::string_view LEAD_HIGHSCORES_EASY = "CgkI00000000EAIQEQ";
inline constexpr std::string_view LEAD_HIGHSCORES_NORMAL = "CgkI00000000EAIQEg";
inline constexpr std::string_view LEAD_HIGHSCORES_HARD = "CgkI00000000EAIQEw";

} // namespace BuildSettings
