// The desktop game: an SDL window, or with --headless the headless host.

#include <vector>

#include "app/Application.h"
#include "app/HeadlessRunner.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/sdl/SdlHost.h"

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return Application::run("lumadex", arguments, [](const platform::HostOptions& options, platform::DebugOutput& out)
                                                      -> std::unique_ptr<platform::Host> {
        if (options.headless) {
            return HeadlessRunner::makeHost(options, out);
        }
        // Until the GL backend plugs in here, the frames run on the recording GPU.
        return std::make_unique<platform::SdlHost>(options, out, [](platform::GlSurface*) -> platform::GpuFactory {
            return [] {
                auto gpu = std::make_unique<platform::RecordingGpu>();
                gpu->setKeepCalls(false);
                return gpu;
            };
        });
    });
}
