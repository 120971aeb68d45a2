#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/Gpu.h"

namespace platform {

// Makes a host's GPU context when the engine asks for one (and again after a device loss);
// nullptr when no context can be made. The GL backend or the recording GPU plugs in here.
using GpuFactory = std::function<std::unique_ptr<Gpu>()>;

} // namespace platform
