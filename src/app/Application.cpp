/*
 * Turns a command line into one run and an exit status. A demo request is picked out first and
 * takes its own path through runDemo; otherwise the options are parsed, and parsed again when a
 * script brings its own, before the host is made from them. Main works on the host's platform, so
 * the order at the end matters: Main is destroyed first, then CTX lets go of the platform, and the
 * host goes last.
 */
#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "app/HostFactory.h"
#include "game/Main.h"
#include "orvik/CTX.h"
#include "platform/host/HostOptions.h"
#include "platform/host/StderrDebugOutput.h"

namespace {

void printError(std::string_view program, const std::string& what) {
    // A string_view need not end in a zero byte, so its length goes along as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), what.c_str());
}

bool hasDisplay() {
    // Being set is enough: getenv returns non-null for an empty value too. SDL_VIDEODRIVER counts
    // because it can name a driver that needs no display server.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

std::string demoUsage() {
    return "Demo (no window; real GL on SDL's offscreen driver):\n"
           "  --demo [FOLDER]      the autopilot plays one game in Easy and writes five screenshots\n"
           "                       into FOLDER (default " +
           Demo::defaultFolder().string() + ")\n";
}

// --demo and the folder after it, when it names one, taken out of the arguments.
struct DemoRequest {
    std::optional<std::filesystem::path> folder;
    std::vector<std::string_view> rest;
};

std::optional<DemoRequest> demoRequest(std::span<const std::string_view> arguments) {
    std::optional<DemoRequest> request;
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--demo") {
            rest.push_back(arguments[i]);
            continue;
        }
        // A second --demo starts the request afresh and drops the folder of the first, which is
        // why rest is gathered outside it. For example, "--demo out --help" gives the folder out
        // and the rest --help, while "--demo --help" gives no folder.
        request.emplace();
        if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
            request->folder = std::filesystem::path(arguments[++i]);
        }
    }
    if (request) {
        request->rest = std::move(rest);
    }
    return request;
}

// The script of a headless run and the options it was recorded with, before the command line's.
// Raises PlatformError when the script cannot be read or parsed, HostOptionsError when its
// options are wrong.
platform::InputScript loadScript(std::span<const std::string_view> arguments,
                                 platform::HostOptions& options) {
    if (!options.script) {
        return {};
    }
    platform::InputScript script = platform::InputScript::load(options.script->string());
    if (!script.options().empty()) {
        // These views point into the script's own strings, so the script must stay in place until
        // the parse is done. The options are replaced whole, not merged, which is why the command
        // line's arguments are added again.
        std::vector<std::string_view> combined(script.options().begin(), script.options().end());
        combined.insert(combined.end(), arguments.begin(), arguments.end());
        options = platform::HostOptions::parse(combined);
    }
    return script;
}

int runDemo(std::string_view program, const DemoRequest& request) {
    platform::HostOptions options;
    try {
        options = platform::HostOptions::parse(request.rest);
    } catch (const platform::HostOptionsError& e) {
        printError(program, e.what());
        return 2;
    }
    const std::filesystem::path folder = request.folder.value_or(Demo::defaultFolder());
    try {
        std::fputs(Demo::describe(Demo::run(options, folder), folder).c_str(), stdout);
    } catch (const std::exception& e) {
        printError(program, std::string("demo: ") + e.what());
        return 1;
    }
    return 0;
}

} // namespace

int Application::run(std::string_view program, std::span<const std::string_view> arguments) {
    if (const std::optional<DemoRequest> demo = demoRequest(arguments)) {
        return runDemo(program, *demo);
    }
    platform::HostOptions options;
    try {
        options = platform::HostOptions::parse(arguments);
    } catch (const platform::HostOptionsError& e) {
        printError(program, e.what());
        return 2;
    }
    if (options.help) {
        std::fputs((platform::HostOptions::usage(program) + demoUsage()).c_str(), stdout);
        return 0;
    }
    if (!options.headless && !hasDisplay()) {
        printError(program, "no display (DISPLAY and WAYLAND_DISPLAY are unset): run " +
                                std::string(program) +
                                " --demo for the headless demo, or --headless (see --help)");
        return 2;
    }
    platform::InputScript script;
    try {
        script = loadScript(arguments, options);
    } catch (const platform::PlatformError& e) {
        printError(program, e.what());
        return 2;
    }
    // Declared before the host, which is made with it, so that it is destroyed after the host.
    platform::StderrDebugOutput debugOutput;
    std::unique_ptr<platform::Host> host;
    try {
        host = HostFactory::make(options, std::move(script), debugOutput);
    } catch (const std::exception& e) {
        debugOutput.writeLine(std::string(program) + ": " + e.what());
        return 1;
    }
    // Stays 1 when run raises a PlatformError, since the assignment is then never reached.
    int status = 1;
    {
        const Main main(host->platform());
        try {
            status = host->run();
        } catch (const platform::PlatformError& e) {
            debugOutput.writeLine(std::string(program) + ": " + e.what());
        }
    }
    CTX::detachPlatform();
    return status;
}
