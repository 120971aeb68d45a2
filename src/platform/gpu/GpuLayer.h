#pragma once

#include <memory>
#include <vector>

#include "platform/Signal.h"
#include "platform/gpu/Gpu.h"

namespace platform {

// The layer through which the application gets its GPU context. The engine registers for
// contextCreated and calls requestContext(); the host answers later, between events, by
// providing a context, and again after a device loss with a replacement.
//
// A replaced context stays alive (reporting disposed) until the layer goes, so resources the
// engine still holds from it can be disposed safely.
class GpuLayer {
public:
    Signal<> contextCreated;

    void requestContext() { _requested = true; }
    Gpu* context() const { return _context.get(); }

    // Host side: whether a context was asked for and none delivered since.
    bool contextPending() const { return _requested && !_context; }
    // Host side: makes context the current one; the host then delivers contextCreated.
    void provideContext(std::unique_ptr<Gpu> context);

private:
    bool _requested = false;
    std::unique_ptr<Gpu> _context;
    std::vector<std::unique_ptr<Gpu>> _replaced;
};

} // namespace platform
