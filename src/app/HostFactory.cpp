/*
 * Chooses among three hosts by two options: whether the run is headless, and which GPU kind it
 * wants. A windowed run gets the SDL host plus a callback that makes its GPU for a given surface.
 * A headless run gets the GL or the plain headless host, and only these two receive the input
 * script.
 */
#include "app/HostFactory.h"

#include "platform/glheadless/GlHeadlessHost.h"
#include "platform/glheadless/GlesOrRecordingGpu.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/sdl/SdlHost.h"

std::unique_ptr<platform::Host> HostFactory::make(const platform::HostOptions& options,
                                                  platform::InputScript script,
                                                  platform::DebugOutput& debugOutput) {
    if (!options.headless) {
        const platform::GpuKind kind = options.gpuKind();
        return std::make_unique<platform::SdlHost>(
            options, debugOutput,
            [kind, &debugOutput](platform::GlSurface* surface, const platform::DebugOverlay& overlay) {
                // `kind` is captured by value, but `debugOutput` by reference, so it must live as
                // long as the host may call this.
                if (kind != platform::GpuKind::Gl) {
                    return platform::RecordingGpu::withoutCallText();
                }
                return platform::glesOrRecordingGpu(
                    surface, [surface] { surface->swapBuffers(); }, overlay, debugOutput);
            });
    }
    if (options.gpuKind() == platform::GpuKind::Gl) {
        return std::make_unique<platform::GlHeadlessHost>(options, std::move(script), debugOutput);
    }
    return std::make_unique<platform::HeadlessHost>(options, std::move(script), debugOutput,
                                                    platform::RecordingGpu::withoutCallText);
}
