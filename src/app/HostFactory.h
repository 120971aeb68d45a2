#pragma once

#include <memory>

#include "platform/DebugOutput.h"
#include "platform/Host.h"
#include "platform/host/HostOptions.h"

#include "platform/headless/InputScript.h"

// Makes the host the options ask for: the SDL window, or the headless host with its script,
// with GPU contexts from the GL backend or the recording GPU.
class HostFactory {
public:
    // Raises PlatformError when the host cannot start.
    static std::unique_ptr<platform::Host> make(const platform::HostOptions& options,
                                                platform::InputScript script,
                                                platform::DebugOutput& debugOutput);
};
