/*
 * Turns command-line arguments into a HostOptions value and can write a session's settings back as
 * arguments. parse() looks a name up in two tables, one of flags and one of options with a value,
 * whose entries convert the text and store it in the right field. Rules that concern several
 * options are checked after the last argument, so the order of arguments does not matter to them.
 * Bad input throws HostOptionsError with a text that names the option or the expected form.
 */
#include "platform/host/HostOptions.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/Echoed.h"
#include "platform/host/WholeNumber.h"

namespace platform {
namespace {

// Follows the platform name in the text that platformVersion() returns.
constexpr std::string_view VERSION = "1.0";

// Both limits are allowed values: with 64 to 8192, the text 64 passes and 63 throws. Callers name
// the type themselves, because limits such as 0 and UINT64_MAX have different types and would not
// deduce to one.
template <class Integer>
Integer parseInteger(std::string_view option, std::string_view text, Integer low, Integer high) {
    const std::optional<Integer> value = wholeNumber(text, low, high);
    if (!value) {
        throw HostOptionsError(std::string(option) + " needs a whole number from " + std::to_string(low) +
                               " to " + std::to_string(high) + ", not " + echoed(text));
    }
    return *value;
}

// The match is exact, so ON, true or 1 are refused.
bool parseSwitch(std::string_view option, std::string_view text) {
    if (text == "on") {
        return true;
    }
    if (text == "off") {
        return false;
    }
    throw HostOptionsError(std::string(option) + " is on or off, not " + echoed(text));
}

SimulatedPlatform parsePlatform(std::string_view text) {
    if (text == "desktop") {
        return SimulatedPlatform::Desktop;
    }
    if (text == "android") {
        return SimulatedPlatform::Android;
    }
    if (text == "ios") {
        return SimulatedPlatform::Ios;
    }
    throw HostOptionsError("--platform is desktop, android or ios, not " + echoed(text));
}

SimulatedServices parseServices(std::string_view text) {
    if (text == "off") {
        return SimulatedServices::Off;
    }
    if (text == "android") {
        return SimulatedServices::Android;
    }
    if (text == "ios") {
        return SimulatedServices::Ios;
    }
    throw HostOptionsError("--services is android, ios or off, not " + echoed(text));
}

// A comma-separated list of signin, submit and load, or none.
SimulatedServiceFailures parseServiceFailures(std::string_view text) {
    SimulatedServiceFailures failures;
    // none counts only as the whole text. Within a list, as in signin,none, it is looked up like
    // any other word and refused.
    if (text == "none") {
        return failures;
    }
    // Maps a word to the member it switches on, so a new kind of failure needs an entry here and
    // one in the list that sessionOptions() writes.
    const std::map<std::string_view, bool SimulatedServiceFailures::*> kinds{
        {"signin", &SimulatedServiceFailures::signIn},
        {"submit", &SimulatedServiceFailures::submit},
        {"load", &SimulatedServiceFailures::load},
    };
    // For signin,load the first comma is at 6, so the next item starts at 7; no further comma is
    // found, the end becomes 11, and start = 12 ends the loop. The condition is <= so that an
    // empty item at the end, as in "signin," or an empty text, is still looked up and refused.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto kind = kinds.find(text.substr(start, comma - start));
        if (kind == kinds.end()) {
            throw HostOptionsError("--service-failures is a list of signin, submit and load (or none), not " +
                                   echoed(text));
        }
        // Naming a kind twice sets the same member again and does no harm.
        failures.*kind->second = true;
        start = comma + 1;
    }
    return failures;
}

// The simulated service must be the platform's: Game Center only on iOS, Play Games anywhere else.
void matchServicesAndPlatform(HostOptions& options, bool platformGiven) {
    using Services = SimulatedServices;
    // Without --platform the platform follows the service, so the two conflict checks below can
    // fail only when the platform was given explicitly.
    if (!platformGiven && options.services != Services::Off) {
        options.platform =
            options.services == Services::Ios ? SimulatedPlatform::Ios : SimulatedPlatform::Android;
    }
    if (options.services == Services::Ios && options.platform != SimulatedPlatform::Ios) {
        throw HostOptionsError("--services ios needs --platform ios");
    }
    if (options.services == Services::Android && options.platform == SimulatedPlatform::Ios) {
        throw HostOptionsError("--services android needs --platform android or desktop");
    }
    // The comparison is with the default value, so --service-failures none is accepted even with
    // services off.
    if (options.services == Services::Off && options.serviceFailures != SimulatedServiceFailures{}) {
        throw HostOptionsError("--service-failures needs --services android or ios");
    }
}

GpuKind parseGpu(std::string_view text) {
    if (text == "gl") {
        return GpuKind::Gl;
    }
    if (text == "recording") {
        return GpuKind::Recording;
    }
    throw HostOptionsError("--gpu is gl or recording, not " + echoed(text));
}

// Checks the form and not whether the language is known: 16 characters pass, 17 do not. White
// space is refused; sessionOptions() writes a language unquoted between spaces, where it would
// split the value.
std::string parseLanguage(std::string_view text) {
    if (text.empty() || text.size() > 16 || text.find_first_of(" \t\r\n") != std::string_view::npos) {
        throw HostOptionsError("--language needs a language code such as de, not " + echoed(text));
    }
    return std::string(text);
}

// Only an empty text is refused here. Whether the path exists or can be opened is not looked at.
std::filesystem::path parsePath(std::string_view option, std::string_view text) {
    if (text.empty()) {
        throw HostOptionsError(std::string(option) + " needs a path, not an empty text");
    }
    return std::filesystem::path(text);
}

using ValueOption = std::function<void(HostOptions&, std::string_view option, std::string_view value)>;
using FlagOption = std::function<void(HostOptions&)>;

// The table is built at the first call and then reused; its keys view string literals, which live
// as long as the program. An entry gets the option's name as well as its value, because parsers
// shared by several options put that name in their error text. Those that serve one option leave
// it unused.
const std::map<std::string_view, ValueOption>& valueOptions() {
    static const std::map<std::string_view, ValueOption> options{
        {"--width", [](HostOptions& o, auto n, auto v) { o.width = parseInteger<int32_t>(n, v, 64, 8192); }},
        {"--height",
         [](HostOptions& o, auto n, auto v) { o.height = parseInteger<int32_t>(n, v, 64, 8192); }},
        {"--language", [](HostOptions& o, auto, auto v) { o.language = parseLanguage(v); }},
        {"--platform", [](HostOptions& o, auto, auto v) { o.platform = parsePlatform(v); }},
        {"--services", [](HostOptions& o, auto, auto v) { o.services = parseServices(v); }},
        {"--service-failures",
         [](HostOptions& o, auto, auto v) { o.serviceFailures = parseServiceFailures(v); }},
        {"--ads", [](HostOptions& o, auto n, auto v) { o.simulatedAds = parseSwitch(n, v); }},
        {"--seed",
         [](HostOptions& o, auto n, auto v) { o.seed = parseInteger<uint64_t>(n, v, 0, UINT64_MAX); }},
        {"--data", [](HostOptions& o, auto n, auto v) { o.dataFolder = parsePath(n, v); }},
        {"--frames",
         [](HostOptions& o, auto n, auto v) { o.frames = parseInteger<int64_t>(n, v, 0, INT64_MAX); }},
        {"--script", [](HostOptions& o, auto n, auto v) { o.script = parsePath(n, v); }},
        {"--tick",
         [](HostOptions& o, auto n, auto v) { o.tickMilliseconds = parseInteger<int32_t>(n, v, 0, 60000); }},
        {"--gpu", [](HostOptions& o, auto, auto v) { o.gpu = parseGpu(v); }},
        {"--screenshot", [](HostOptions& o, auto n, auto v) { o.screenshot = parsePath(n, v); }},
        {"--wall-clock", [](HostOptions& o, auto n,
                            auto v) { o.wallClockStart = parseInteger<int64_t>(n, v, 0, INT64_MAX); }},
        {"--record", [](HostOptions& o, auto n, auto v) { o.record = parsePath(n, v); }},
    };
    return options;
}

// Kept apart from the options with a value, so that parse() knows from the table alone whether the
// next argument belongs to this one.
const std::map<std::string_view, FlagOption>& flagOptions() {
    static const std::map<std::string_view, FlagOption> options{
        {"--fullscreen", [](HostOptions& o) { o.fullScreen = true; }},
        {"--developer-keys", [](HostOptions& o) { o.developerKeys = true; }},
        {"--verbose", [](HostOptions& o) { o.verbose = true; }},
        {"--headless", [](HostOptions& o) { o.headless = true; }},
        {"--help", [](HostOptions& o) { o.help = true; }},
    };
    return options;
}

// The caller says whether the option was used, because a field with a default, such as frames,
// cannot show that itself.
void requireHeadless(const HostOptions& options, bool used, const char* option) {
    if (used && !options.headless) {
        throw HostOptionsError(std::string(option) + " needs --headless");
    }
}

} // namespace

// An option given twice keeps the last value, since its entry overwrites the field. The caller
// gets a complete, checked result or an exception, not a half-filled one.
HostOptions HostOptions::parse(std::span<const std::string_view> arguments) {
    HostOptions options;
    bool framesGiven = false;
    bool platformGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        // The split is at the first equals sign, so --data=a=b gives the value a=b. With --data=
        // the value is present but empty: it goes to the parser, which refuses it, and the next
        // argument is not taken instead.
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // A flag refuses even an empty value, so --verbose= is an error just like --verbose=on.
        if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (value) {
                throw HostOptionsError(std::string(name) + " takes no value");
            }
            flag->second(options);
            continue;
        }
        const auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            throw HostOptionsError("unknown option " + echoed(arguments[i]) + " (see --help)");
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                throw HostOptionsError(std::string(name) + " needs a value");
            }
            // The next argument is taken as it stands, even if it begins with dashes: --data
            // --verbose names a folder called --verbose and does not switch the flag on. Advancing
            // i keeps it from being read again as an option.
            value = arguments[++i];
        }
        option->second(options, name, *value);
        // Remembered separately because the fields alone cannot tell a given value from an equal
        // default.
        framesGiven = framesGiven || name == "--frames";
        platformGiven = platformGiven || name == "--platform";
    }
    // From here on the rules span several options. They have to wait for the end of the loop
    // because, for example, --headless may come after --script.
    matchServicesAndPlatform(options, platformGiven);
    requireHeadless(options, framesGiven, "--frames");
    requireHeadless(options, options.script.has_value(), "--script");
    requireHeadless(options, options.screenshot.has_value(), "--screenshot");
    requireHeadless(options, options.wallClockStart.has_value(), "--wall-clock");
    if (options.headless && options.record) {
        throw HostOptionsError("--record needs a window: a headless run is already its script");
    }
    // Asks gpuKind() and not the gpu field, which the user may have left unset, so that a run
    // without --gpu is judged by the kind it resolves to.
    if (options.screenshot && options.gpuKind() != GpuKind::Gl) {
        throw HostOptionsError("--screenshot needs --gpu gl");
    }
    if (options.headless && options.fullScreen) {
        throw HostOptionsError("--fullscreen and --headless exclude each other");
    }
    return options;
}

// Names, ranges and defaults in this text are written by hand and not taken from the tables, so a
// new option or a changed default has to be entered here as well.
std::string HostOptions::usage(std::string_view program) {
    return "Usage: " + std::string(program) + R"( [options]

Window:
  --width N            window width in pixels (default 540)
  --height N           window height in pixels (default 960)
  --fullscreen         start in full screen
Device:
  --language TAG       language instead of the device's: its first subtag counts (de, de_DE,
                       pt-BR, ES; texts in de, es, pt, fr and en, English for any other)
  --platform NAME      desktop, android or ios: the platform the game believes it runs on
                       (default desktop)
  --services android|ios|off
                       a simulated game service: Google Play Games or Game Center, kept in
                       a file in the data folder (default off: none, as on the desktop);
                       without --platform, the platform follows the service
  --service-failures signin,submit,load
                       answers of the simulated service that fail (default none)
  --ads on|off         simulated ad service with a placeholder banner (default off: no ads)
  --seed N             seed of the random numbers (default: from the device; headless 1)
  --data DIR           folder of the saved settings (default: the user's data folder;
                       headless: a temporary folder)
  --developer-keys     keys for testing the game: T leaves five seconds of play
  --verbose            also the messages only a developer needs (no audio device)
  --gpu gl|recording   draw with OpenGL ES, or record the GPU calls and draw nothing
                       (default: gl with a window, recording headless; headless gl draws
                       into a hidden window, e.g. on SDL's offscreen video driver)
Headless (no window; a deterministic clock):
  --headless           run without a window
  --frames N           frames to run, then exit (default 100)
  --script FILE        input script: one event a line, "<frame> <event> <arguments>";
                       touch-begin|touch-move|touch-end ID X Y, mouse-down|mouse-up|mouse-move X Y,
                       wheel X Y DELTA, key-down|key-up KEY [CHARCODE], activate, deactivate,
                       resize W H, advance MS; '#' starts a comment
  --tick MS            clock step per frame (default: one frame at the stage's frame rate);
                       with a window: frames follow each other at once, the clock steps by MS
  --screenshot FILE    with --gpu gl: write the last frame as a PNG file
  --wall-clock MS      the wall clock at start, in milliseconds since 1970 (default 1.7e12)
Recording (with a window):
  --record FILE        write the session as an input script that --headless --script FILE
                       replays exactly: the options it started with, every input event
                       and the clock of every frame
  --help               this text

Desktop finger emulation: the left mouse button is one finger; holding Z or X holds
another finger at the pointer position where the key went down.
)";
}

// Language, seed and wall clock come as parameters because the options may leave them unset, while
// a replay needs the values the session really ran with. The result is one line of arguments
// separated by spaces, in the spelling parse() accepts; paths and window mode are left out.
std::string HostOptions::sessionOptions(std::string_view sessionLanguage, uint64_t sessionSeed,
                                        int64_t wallClock) const {
    // Both arrays are indexed by the enum's numeric value, so their order must follow the
    // enumerators and a new enumerator needs a name here.
    static constexpr const char* PLATFORMS[] = {"desktop", "android", "ios"};
    static constexpr const char* SERVICES[] = {"off", "android", "ios"};
    std::string text =
        "--width " + std::to_string(width) + " --height " + std::to_string(height) + " --language " +
        std::string(sessionLanguage) + " --platform " + PLATFORMS[static_cast<int>(platform)] +
        " --services " + SERVICES[static_cast<int>(services)] + " --ads " + (simulatedAds ? "on" : "off") +
        " --seed " + std::to_string(sessionSeed) + " --wall-clock " + std::to_string(wallClock);
    std::string failures;
    // Rebuilds the list in the form parseServiceFailures() reads: with signIn and load set, the
    // first adds signin and the second ,load, giving signin,load. With none set the option is left
    // out.
    for (const auto& [name, failed] :
         {std::pair{"signin", serviceFailures.signIn}, std::pair{"submit", serviceFailures.submit},
          std::pair{"load", serviceFailures.load}}) {
        if (failed) {
            failures += (failures.empty() ? "" : ",") + std::string(name);
        }
    }
    if (!failures.empty()) {
        text += " --service-failures " + failures;
    }
    // A flag takes no value, so switched off can be expressed only by leaving it out.
    if (developerKeys) {
        text += " --developer-keys";
    }
    return text;
}

// Android gives AND 1.0 whatever the real system is. Desktop leaves the switch and uses the name
// the host passed in, so Linux becomes Linux 1.0.
std::string HostOptions::platformVersion(std::string_view desktopName) const {
    switch (platform) {
    case SimulatedPlatform::Android: return "AND " + std::string(VERSION);
    case SimulatedPlatform::Ios: return "IOS " + std::string(VERSION);
    case SimulatedPlatform::Desktop: break;
    }
    return std::string(desktopName) + " " + std::string(VERSION);
}

} // namespace platform
