/*
 * Runs a headless host against a hidden GL window. The inner host calls makeGpu for its context,
 * and the GL backend made there calls back into present. A requested screenshot counts as failed
 * from construction on; writeScreenshot clears or replaces that message, and run throws whatever
 * is left once the frames are done.
 */
#include "platform/glheadless/GlHeadlessHost.h"

#include "platform/Echoed.h"
#include "platform/PlatformError.h"
#include "platform/gles/PngWriter.h"
#include "platform/glheadless/GlesOrRecordingGpu.h"

namespace platform {

namespace {

std::optional<std::string> noScreenshotYet(const HostOptions& options) {
    if (!options.screenshot) {
        return std::nullopt;
    }
    return "no screenshot " + echoed(options.screenshot->string()) + ": the last frame presented nothing";
}

} // namespace

GlHeadlessHost::GlHeadlessHost(const HostOptions& options, InputScript script, DebugOutput& debugOutput)
    : _options(options), _debugOutput(debugOutput), _window(options.width, options.height, debugOutput),
      _host(options, std::move(script), debugOutput, [this] { return makeGpu(); }),
      _screenshotFailure(noScreenshotYet(options)) {}

int GlHeadlessHost::run() {
    const int status = _host.run();
    if (_screenshotFailure) {
        throw PlatformError(*_screenshotFailure);
    }
    return status;
}

std::unique_ptr<Gpu> GlHeadlessHost::makeGpu() {
    auto gpu = glesOrRecordingGpu(
        &_window.surface(), [this] { present(); }, platform().debugOverlay, _debugOutput);
    // Null for the recording GPU, which is never given the present callback.
    _gpu = dynamic_cast<GlesGpu*>(gpu.get());
    return gpu;
}

void GlHeadlessHost::present() {
    // With 10 frames, the capture happens while frame() is 9.
    if (_options.screenshot && _host.frame() + 1 == _options.frames) {
        writeScreenshot();
    }
    // Swapped after the read, since a swap may leave the back buffer undefined.
    _window.surface().swapBuffers();
}

// A failure waits for the end of the run: raised here, it would only end this frame.
void GlHeadlessHost::writeScreenshot() {
    try {
        PngWriter::write(_gpu->readPixels(), _options.screenshot->string());
        _screenshotFailure.reset();
    } catch (const PlatformError& e) {
        _screenshotFailure = e.what();
    }
}

} // namespace platform
