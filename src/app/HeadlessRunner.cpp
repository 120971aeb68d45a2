#include "app/HeadlessRunner.h"

#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingGpu.h"

std::unique_ptr<platform::Host> HeadlessRunner::makeHost(const platform::HostOptions& options,
                                                         platform::DebugOutput& debugOutput)
{
    platform::InputScript script = options.script ? platform::InputScript::load(options.script->string())
                                                  : platform::InputScript{};
    return std::make_unique<platform::HeadlessHost>(options, std::move(script), debugOutput, [] {
        auto gpu = std::make_unique<platform::RecordingGpu>();
        // A long run keeps the counts and the state, not a line per call.
        gpu->setKeepCalls(false);
        return gpu;
    });
}
