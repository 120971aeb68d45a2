#include "app/Application.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/HostFactory.h"
#include "game/Main.h"
#include "orvik/CTX.h"
#include "platform/host/HostOptions.h"
#include "platform/host/StderrDebugOutput.h"

int Application::run(std::string_view program, std::span<const std::string_view> arguments)
{
    platform::HostOptions options;
    try {
        options = platform::HostOptions::parse(arguments);
    } catch (const platform::HostOptionsError& e) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(platform::HostOptions::usage(program).c_str(), stdout);
        return 0;
    }
    platform::StderrDebugOutput debugOutput;
    std::unique_ptr<platform::Host> host;
    try {
        host = HostFactory::make(options, debugOutput);
    } catch (const std::exception& e) {
        debugOutput.writeLine(std::string(program) + ": " + e.what());
        return options.script ? 2 : 1;
    }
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
