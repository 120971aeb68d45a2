#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/PlatformError.h"
#include "platform/sim/SimulatedServiceFailures.h"

namespace platform {

enum class SimulatedPlatform { Desktop, Android, Ios };

// Which game service is simulated: none (the desktop has none), Google Play Games or Game Center.
enum class SimulatedServices { Off, Android, Ios };

// Which GPU the frames run on: OpenGL (ES) through the GL backend, or the recording GPU,
// which draws nothing.
enum class GpuKind { Gl, Recording };

// A command line the host cannot follow; the message says why.
class HostOptionsError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// The host's options: the game itself takes none. Parsed from the command line; see usage().
struct HostOptions {
    int32_t width = 540;
    int32_t height = 960;
    bool fullScreen = false;
    std::optional<std::string> language; // overrides the device's language code
    SimulatedPlatform platform = SimulatedPlatform::Desktop;
    SimulatedServices services = SimulatedServices::Off;
    SimulatedServiceFailures serviceFailures;
    bool simulatedAds = false;
    bool developerKeys = false;   // keys for testing the game (T: five seconds left)
    bool verbose = false;         // also the lines only a developer needs (no audio device)
    std::optional<uint64_t> seed; // none: a seed from the device (headless: 1)
    std::optional<std::filesystem::path> dataFolder; // where the key-value store lives
    bool headless = false;
    int64_t frames = 100;                            // headless: frames to run
    std::optional<std::filesystem::path> script;     // headless: input script
    std::optional<int32_t> tickMilliseconds;         // headless: fixed clock step per frame
    std::optional<GpuKind> gpu;                      // none: GL with a window, the recording GPU headless
    std::optional<std::filesystem::path> screenshot; // headless GL: PNG of the last frame
    std::optional<int64_t> wallClockStart;           // headless: wall-clock milliseconds at start
    std::optional<std::filesystem::path> record;     // window: the session's input script
    bool help = false;

    // Raises HostOptionsError for an unknown option, a missing or malformed value, an option
    // that needs --headless without it (or one that needs a window with it), or a game service
    // that the platform cannot have.
    // --services android or ios without --platform also sets the platform to match.
    static HostOptions parse(std::span<const std::string_view> arguments);
    static std::string usage(std::string_view program);

    // The platform version text: "AND ..." on Android, "IOS ..." on iOS, and the desktop's own
    // name otherwise.
    std::string platformVersion(std::string_view desktopName) const;
    // The options that make a replay start as this session did, given what the device chose.
    std::string sessionOptions(std::string_view language, uint64_t seed, int64_t wallClockStart) const;
    GpuKind gpuKind() const { return gpu.value_or(headless ? GpuKind::Recording : GpuKind::Gl); }
};

} // namespace platform
