#pragma once

// HeadlessHost implements the host (platform/Host.h) without a window: a deterministic clock
// that each frame advances by a fixed step (the --tick option, else one frame at the stage's
// frame rate, or what the script's advance says), input from an InputScript, a fixed number
// of frames, recorded sound and links, and the key-value store in the --data folder or in a
// temporary folder removed at the end. A tap begun and ended within one frame's events stays
// down for that frame (TapKeeper). The GPU contexts come from the given factory: the
// recording GPU, or a GL context on SDL's offscreen driver. Dependencies: none.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/DebugOutput.h"
#include "platform/Host.h"
#include "platform/gpu/GpuFactory.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/RecordingLinks.h"
#include "platform/headless/RecordingSound.h"
#include "platform/host/HostCore.h"
#include "platform/host/HostOptions.h"
#include "platform/host/JsonFileStore.h"
#include "platform/host/ManualClock.h"
#include "platform/host/TapKeeper.h"

namespace platform {

class HeadlessHost final : public Host {
public:
    HeadlessHost(const HostOptions& options, InputScript script, DebugOutput& debugOutput,
                 GpuFactory gpuFactory);
    ~HeadlessHost() override;

    Platform& platform() override { return _core.platform(); }
    // Runs the frames of the options, then returns 0.
    int run() override;
    // Runs the next count frames: for each, the clock step, what waits between events, the
    // script's events of the frame, the frame tick.
    void runFrames(int64_t count);

    // Frames run so far; the next frame has this number in the script.
    int64_t frame() const { return _frame; }
    ManualClock& clock() { return _clock; }
    HostCore& core() { return _core; }
    const RecordingSound& sound() const { return _sound; }
    const RecordingLinks& links() const { return _links; }

private:
    int64_t stepOf(int64_t frame) const;
    void deliver(const ScriptEvent& event);

    HostOptions _options;
    InputScript _script;
    std::size_t _nextEvent = 0;
    int64_t _frame = 0;
    std::optional<std::filesystem::path> _temporaryFolder;
    ManualClock _clock;
    JsonFileStore _store;
    RecordingSound _sound;
    RecordingLinks _links;
    HostCore _core;
    TapKeeper _taps{_core.stage()};
};

} // namespace platform
