#pragma once

#include "platform/Platform.h"

namespace platform {

// A host runs the application: it owns the platform the engine is given, delivers the events
// and the frame ticks, and returns the process's exit status when it stops.
class Host {
public:
    virtual ~Host() = default;
    virtual Platform& platform() = 0;
    virtual int run() = 0;
};

} // namespace platform
