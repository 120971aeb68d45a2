#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/HostOptions.h"

// The headless demonstration: the autopilot plays one whole game in Easy on a fresh store, on
// the headless host drawing with real GL into a hidden window (SDL's offscreen video driver
// unless SDL_VIDEODRIVER names another), and the key moments are written as PNG files: the
// waiting screen, the running game, a time bonus, the last ten seconds and the game-over screen.
class Demo {
public:
    struct Summary {
        int32_t score = 0;
        double playedSeconds = 0; // from the first point to the end of the countdown
        int64_t frames = 0;
        std::vector<std::filesystem::path> screenshots;
    };

    // Where the screenshots go when no folder is given.
    static std::filesystem::path defaultFolder();

    // Raises PlatformError when the folder cannot be made, no GL context can be made or a
    // screenshot cannot be written.
    static Summary run(const platform::HostOptions& options, const std::filesystem::path& folder);
    // The short report printed after a run.
    static std::string describe(const Summary& summary, const std::filesystem::path& folder);
};
