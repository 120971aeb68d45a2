/*
 * Turns the host options into a host: an SDL window host, or, when headless is set, a headless
 * host that draws with GL into a hidden window or runs on the recording GPU. GPUs come from
 * callbacks handed to the host, and these choose between the GLES and the recording GPU. In the
 * hidden-window host a presented frame passes through present(), which takes the screenshot when
 * it is due; run() reports a failed one once the frames are done.
 */
#include "app/HostFactory.h"

#include <optional>
#include <string>

#include "platform/Echoed.h"
#include "platform/gles/GlesGpu.h"
#include "platform/gles/PngWriter.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/sdl/SdlGlWindow.h"
#include "platform/sdl/SdlHost.h"

namespace {

std::unique_ptr<platform::Gpu> glesGpu(platform::GlSurface* surface, const platform::DebugOverlay& overlay,
                                       platform::DebugOutput& debugOutput)
{
    // A null surface is allowed: GlHeadlessHost::makeGpu() passes one on purpose to get this
    // message and fallback.
    if (!surface || !surface->isEs()) {
        debugOutput.writeLine("no OpenGL ES surface; the frames run on the recording GPU and show nothing");
        return platform::RecordingGpu::withoutCallText();
    }
    // The callback keeps the bare surface pointer, so the surface must outlive the GPU.
    return std::make_unique<platform::GlesGpu>([surface] { surface->swapBuffers(); }, &overlay);
}

// The headless host drawing with GL into a hidden window, which lives as long as the host.
// With --screenshot, the last frame is written as PNG just before it is shown.
class GlHeadlessHost final : public platform::Host {
public:
    GlHeadlessHost(const platform::HostOptions& options, platform::InputScript script,
                   platform::DebugOutput& debugOutput)
        : _options(options),
          _debugOutput(debugOutput),
          _window(options.width, options.height, debugOutput),
          _host(options, std::move(script), debugOutput, [this] { return makeGpu(); }),
          _screenshotFailure(noScreenshotYet(options))
    {
    }
    platform::Platform& platform() override { return _host.platform(); }
    // Raises PlatformError when the screenshot asked for was not written.
    int run() override
    {
        const int status = _host.run();
        if (_screenshotFailure) {
            throw platform::PlatformError(*_screenshotFailure);
        }
        return status;
    }

private:
    // The failure is set before the run and cleared only by a successful write, so a last frame
    // that never presents is still reported.
    static std::optional<std::string> noScreenshotYet(const platform::HostOptions& options)
    {
        if (!options.screenshot) {
            return std::nullopt;
        }
        return "no screenshot " + platform::echoed(options.screenshot->string()) + ": the last frame presented nothing";
    }

    std::unique_ptr<platform::Gpu> makeGpu()
    {
        if (!_window.surface().isEs()) {
            return glesGpu(nullptr, platform().debugOverlay, _debugOutput);
        }
        auto gpu = std::make_unique<platform::GlesGpu>([this] { present(); }, &platform().debugOverlay);
        // Borrowed for readPixels(); ownership goes to the caller.
        _gpu = gpu.get();
        return gpu;
    }

    void present()
    {
        // With 60 frames asked for, this holds when frame() is 59. The pixels are read before the
        // swap because the back buffer's content is not guaranteed afterwards.
        if (_options.screenshot && _host.frame() + 1 == _options.frames) {
            writeScreenshot();
        }
        _window.surface().swapBuffers();
    }

    // A failure waits for the end of the run: raised here, it would only end this frame.
    void writeScreenshot()
    {
        try {
            platform::PngWriter::write(_gpu->readPixels(), _options.screenshot->string());
            _screenshotFailure.reset();
        } catch (const platform::PlatformError& e) {
            _screenshotFailure = e.what();
        }
    }

    platform::HostOptions _options;
    platform::DebugOutput& _debugOutput;
    // Declared before _host, so that it is built first and destroyed last; the GPU callbacks draw
    // through its surface.
    platform::SdlGlWindow _window;
    platform::HeadlessHost _host;
    platform::GlesGpu* _gpu = nullptr;
    std::optional<std::string> _screenshotFailure;
};

}  // namespace

std::unique_ptr<platform::Host> HostFactory::make(const platform::HostOptions& options, platform::InputScript script,
                                                  platform::DebugOutput& debugOutput)
{
    if (!options.headless) {
        const platform::GpuKind kind = options.gpuKind();
        // The script is not passed on here; only the headless hosts take it. The callback holds
        // debugOutput by reference, so that must outlive the host.
        return std::make_unique<platform::SdlHost>(
            options, debugOutput, [kind, &debugOutput](platform::GlSurface* surface, const platform::DebugOverlay& overlay) {
                return kind == platform::GpuKind::Gl ? glesGpu(surface, overlay, debugOutput) : platform::RecordingGpu::withoutCallText();
            });
    }
    if (options.gpuKind() == platform::GpuKind::Gl) {
        return std::make_unique<GlHeadlessHost>(options, std::move(script), debugOutput);
    }
    return std::make_unique<platform::HeadlessHost>(options, std::move(script), debugOutput,
                                                    platform::RecordingGpu::withoutCallText);
}
