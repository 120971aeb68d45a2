#include "app/HostFactory.h"

#include "platform/gles/GlesGpu.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/sdl/SdlGlWindow.h"
#include "platform/sdl/SdlHost.h"

namespace {

platform::GpuFactory recordingGpu()
{
    return [] {
        auto gpu = std::make_unique<platform::RecordingGpu>();
        // A long run keeps the counts and the state, not a line per call.
        gpu->setKeepCalls(false);
        return gpu;
    };
}

platform::GpuFactory glesGpu(platform::GlSurface* surface, platform::DebugOutput& debugOutput)
{
    if (!surface || !surface->isEs()) {
        debugOutput.writeLine("no OpenGL ES surface; the frames run on the recording GPU and show nothing");
        return recordingGpu();
    }
    return [surface] { return std::make_unique<platform::GlesGpu>([surface] { surface->swapBuffers(); }); };
}

platform::GpuFactory gpuFor(const platform::HostOptions& options, platform::GlSurface* surface,
                            platform::DebugOutput& debugOutput)
{
    return options.gpuKind() == platform::GpuKind::Gl ? glesGpu(surface, debugOutput) : recordingGpu();
}

platform::InputScript scriptOf(const platform::HostOptions& options)
{
    return options.script ? platform::InputScript::load(options.script->string()) : platform::InputScript{};
}

// The headless host drawing with GL into a hidden window, which lives as long as the host.
class GlHeadlessHost final : public platform::Host {
public:
    GlHeadlessHost(const platform::HostOptions& options, platform::DebugOutput& debugOutput)
        : _window(options.width, options.height, debugOutput),
          _host(options, scriptOf(options), debugOutput, glesGpu(&_window.surface(), debugOutput))
    {
    }
    platform::Platform& platform() override { return _host.platform(); }
    int run() override { return _host.run(); }

private:
    platform::SdlGlWindow _window;
    platform::HeadlessHost _host;
};

}  // namespace

std::unique_ptr<platform::Host> HostFactory::make(const platform::HostOptions& options,
                                                  platform::DebugOutput& debugOutput)
{
    if (!options.headless) {
        return std::make_unique<platform::SdlHost>(options, debugOutput, [&](platform::GlSurface* surface) {
            return gpuFor(options, surface, debugOutput);
        });
    }
    if (options.gpuKind() == platform::GpuKind::Gl) {
        return std::make_unique<GlHeadlessHost>(options, debugOutput);
    }
    return std::make_unique<platform::HeadlessHost>(options, scriptOf(options), debugOutput, recordingGpu());
}
