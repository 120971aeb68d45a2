#pragma once

// glesOrRecordingGpu: the GL backend on a surface that offers OpenGL ES; without a surface or on
// desktop GL, the recording GPU (said in one line on the debug output), so that the frames still
// run. Dependencies: the GL backend.

#include <functional>
#include <memory>

#include "platform/DebugOutput.h"
#include "platform/DebugOverlay.h"
#include "platform/gpu/GlSurface.h"
#include "platform/gpu/Gpu.h"

namespace platform {

std::unique_ptr<Gpu> glesOrRecordingGpu(GlSurface* surface, std::function<void()> present,
                                        const DebugOverlay& overlay, DebugOutput& debugOutput);

} // namespace platform
