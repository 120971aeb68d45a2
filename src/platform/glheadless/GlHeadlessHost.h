#pragma once

// GlHeadlessHost implements the host (platform/Host.h) as the headless host (scripted input,
// manual clock) drawing with the GL backend into a hidden SDL window that lives as long as the
// host. With --screenshot, the last frame is written as PNG just before it is shown.
// Dependencies: SDL2 and GL through sdl/ and gles/.

#include <optional>
#include <string>

#include "platform/DebugOutput.h"
#include "platform/Host.h"
#include "platform/gles/GlesGpu.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/InputScript.h"
#include "platform/host/HostOptions.h"
#include "platform/sdl/SdlGlWindow.h"

namespace platform {

class GlHeadlessHost final : public Host {
public:
    GlHeadlessHost(const HostOptions& options, InputScript script, DebugOutput& debugOutput);

    Platform& platform() override { return _host.platform(); }
    // Raises PlatformError when the screenshot asked for was not written.
    int run() override;

private:
    std::unique_ptr<Gpu> makeGpu();
    void present();
    void writeScreenshot();

    HostOptions _options;
    DebugOutput& _debugOutput;
    SdlGlWindow _window;
    HeadlessHost _host;
    GlesGpu* _gpu = nullptr;
    std::optional<std::string> _screenshotFailure;
};

} // namespace platform
