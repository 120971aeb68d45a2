#pragma once

#include "game/Main.h"
#include "platform/host/HostOptions.h"
#include "platform/web/WebDebugOutput.h"
#include "platform/web/WebHost.h"

// The page's start: the web host with the console as its debug output, the application entry
// Main on its platform, and the host's frame ticks. It lives as long as the page: the browser
// keeps calling into it after main() has returned.
class WebApplication {
public:
    // The player's page starts with the default options.
    static WebApplication& start(const platform::HostOptions& options = {});

    platform::WebHost& host() { return _host; }
    Main& main() { return _main; }

private:
    explicit WebApplication(const platform::HostOptions& options);

    platform::WebDebugOutput _debugOutput;
    platform::WebHost _host;
    Main _main;
};
