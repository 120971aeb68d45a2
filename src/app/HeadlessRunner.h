#pragma once

#include <memory>

#include "platform/DebugOutput.h"
#include "platform/Host.h"
#include "platform/HostOptions.h"

// Makes the headless host of the options: its script loaded, GPU contexts from the recording GPU.
class HeadlessRunner {
public:
    // Raises PlatformError for a script that cannot be read or parsed.
    static std::unique_ptr<platform::Host> makeHost(const platform::HostOptions& options,
                                                    platform::DebugOutput& debugOutput);
};
