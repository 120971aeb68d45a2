// Any text as an input script, and the same bytes cut at zero bytes as a command line. A script
// is refused with an error naming its line, or gives events in frame order with finite
// positions; a command line is refused with a short error, or gives options the host can run.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/PlatformError.h"
#include "platform/headless/InputScript.h"
#include "platform/host/HostOptions.h"

using platform::ScriptEvent;

namespace {

// The longest error text a command line may bring: the option's text is cut, whatever its length.
constexpr std::size_t MAX_ERROR_LENGTH = 400;

void checkScript(std::string_view text) {
    try {
        const platform::InputScript script = platform::InputScript::parse(text);
        const std::vector<ScriptEvent>& events = script.events();
        fuzzCheck(
            std::is_sorted(events.begin(), events.end(),
                           [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; }),
            "script events out of frame order");
        for (const ScriptEvent& event : events) {
            fuzzCheck(event.frame >= 0 && std::isfinite(event.x) && std::isfinite(event.y),
                      "a script event with a negative frame or a position that is not finite");
        }
    } catch (const platform::PlatformError& error) {
        fuzzCheck(std::string_view(error.what()).starts_with("script line "), "a script error names no line");
    }
}

void checkOptions(std::string_view text) {
    std::vector<std::string_view> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    try {
        const platform::HostOptions options = platform::HostOptions::parse(arguments);
        fuzzCheck(options.width > 0 && options.height > 0 && options.frames >= 0,
                  "options the host cannot run");
    } catch (const platform::HostOptionsError& error) {
        fuzzCheck(
            std::string_view(error.what()).size() <= MAX_ERROR_LENGTH,
            "an option error of " + std::to_string(std::string_view(error.what()).size()) + " characters");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkScript(text);
    checkOptions(text);
    return 0;
}
