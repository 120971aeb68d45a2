/*
 * Chooses the Gpu implementation once, at creation; the caller holds either behind the same
 * interface, and the present callback and overlay reach only the GL one.
 */
#include "platform/glheadless/GlesOrRecordingGpu.h"

#include "platform/gles/GlesGpu.h"
#include "platform/headless/RecordingGpu.h"

namespace platform {

std::unique_ptr<Gpu> glesOrRecordingGpu(GlSurface* surface, std::function<void()> present,
                                        const DebugOverlay& overlay, DebugOutput& debugOutput) {
    if (!surface || !surface->isEs()) {
        debugOutput.writeLine("no OpenGL ES surface; the frames run on the recording GPU and show nothing");
        return RecordingGpu::withoutCallText();
    }
    return std::make_unique<GlesGpu>(std::move(present), &overlay);
}

} // namespace platform
