/*
 * Drives the host core through a set number of frames from a script instead of a window's event
 * loop. The constructor hands clock, store, sound and links to the core; runFrames then steps the
 * clock, delivers the script's events and ticks the stage. The frame number and script position
 * persist between calls, so a later runFrames continues where the last one stopped.
 */
#include "platform/headless/HeadlessHost.h"

#include <cmath>
#include <random>

namespace platform {
namespace {

constexpr uint64_t HEADLESS_SEED = 1;

// Empty when the options name a data folder, which also keeps the destructor from deleting that
// folder. The random suffix keeps runs apart.
std::optional<std::filesystem::path> temporaryFolderUnless(const HostOptions& options) {
    if (options.dataFolder) {
        return std::nullopt;
    }
    return std::filesystem::temp_directory_path() /
           ("lumadex-headless-" + std::to_string(std::random_device{}()));
}

} // namespace

// Members initialise in the order the class declares them, and that order matters: the temporary
// folder precedes the store that takes its path, the services precede the core, and the tap keeper
// comes last because it needs the core's stage.
HeadlessHost::HeadlessHost(const HostOptions& options, InputScript script, DebugOutput& debugOutput,
                           GpuFactory gpuFactory)
    : _options(options), _script(std::move(script)), _temporaryFolder(temporaryFolderUnless(options)),
      _clock(options.wallClockStart ? static_cast<double>(*options.wallClockStart)
                                    : ManualClock::DEFAULT_WALL_CLOCK_START),
      _store(options.dataFolder.value_or(_temporaryFolder.value_or("")), debugOutput), _links(debugOutput),
      _core(options, HostCore::Services{debugOutput, _clock, _store, _sound, _links},
            HostCore::Device{"en", "Headless", HEADLESS_SEED}, std::move(gpuFactory)) {}

HeadlessHost::~HeadlessHost() {
    if (_temporaryFolder) {
        // The overload with an error code reports failure without a filesystem exception, which
        // would end the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(*_temporaryFolder, ignored);
    }
}

int HeadlessHost::run() {
    runFrames(_options.frames);
    return 0;
}

// An advance event of this frame wins over the tick option, which wins over the frame rate. Only
// looks ahead from _nextEvent and consumes nothing; the scan stops at the first event of another
// frame, so it counts on events being in frame order.
int64_t HeadlessHost::stepOf(int64_t frame) const {
    const auto& events = _script.events();
    for (std::size_t i = _nextEvent; i < events.size() && events[i].frame == frame; ++i) {
        if (events[i].kind == ScriptEvent::Kind::Advance) {
            return events[i].milliseconds;
        }
    }
    if (_options.tickMilliseconds) {
        return *_options.tickMilliseconds;
    }
    // Whole milliseconds: 30 frames per second give a step of 33.
    return std::lround(1000 / _core.stage().frameRate());
}

void HeadlessHost::runFrames(int64_t count) {
    const auto& events = _script.events();
    for (const int64_t last = _frame + count; _frame < last; ++_frame) {
        _clock.advance(stepOf(_frame));
        _core.betweenEvents();
        for (; _nextEvent < events.size() && events[_nextEvent].frame <= _frame; ++_nextEvent) {
            deliver(events[_nextEvent]);
            // Gives the core its turn after each event, before the next one arrives.
            _core.betweenEvents();
        }
        _core.stage().deliverFrame();
        // Told only after the stage has had its frame, so that a short tap is still down during
        // the tick.
        _taps.frameDelivered();
    }
}

// Touches pass through the tap keeper; the other inputs go straight to the stage.
void HeadlessHost::deliver(const ScriptEvent& event) {
    Stage& stage = _core.stage();
    using Kind = ScriptEvent::Kind;
    switch (event.kind) {
    case Kind::TouchBegin: _taps.begin({event.touchId, event.x, event.y}); break;
    case Kind::TouchMove: _taps.move({event.touchId, event.x, event.y}); break;
    case Kind::TouchEnd: _taps.end({event.touchId, event.x, event.y}); break;
    case Kind::MouseDown: stage.deliverMouseDown(event.x, event.y); break;
    case Kind::MouseUp: stage.deliverMouseUp(event.x, event.y); break;
    case Kind::MouseMove: stage.deliverMouseMove(event.x, event.y); break;
    case Kind::MouseWheel: stage.deliverMouseWheel(event.x, event.y, event.delta); break;
    case Kind::KeyDown: stage.deliverKeyDown({event.keyCode, event.charCode}); break;
    case Kind::KeyUp: stage.deliverKeyUp({event.keyCode, event.charCode}); break;
    case Kind::Activate: stage.deliverActivate(); break;
    case Kind::Deactivate: stage.deliverDeactivate(); break;
    case Kind::Resize: stage.deliverResize(event.width, event.height); break;
    case Kind::Advance: break; // taken by the clock step
    }
}

} // namespace platform
