/*
 * Writes a played session as a text script: an options line, one line per stage or input event,
 * and the frame count at the end. start() subscribes to the stage, and the handlers pass through
 * write(), which puts the current frame number in front. Only frame() raises that number. The
 * handlers hold `this`, so the recorder has to outlive the last event sent to it.
 */
#include "platform/host/SessionRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Echoed.h"
#include "platform/PlatformError.h"

namespace platform {
namespace {

// Enough digits that the script reads back the same double.
std::string exact(double value) {
    // The longest result, such as -1.7976931348623157e+308, has 24 characters and fits.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

SessionRecorder::SessionRecorder(const std::filesystem::path& path, const Clock& frameClock)
    : _file(path, std::ios::trunc), _clock(frameClock) {
    if (!_file) {
        throw PlatformError("cannot write the session " + echoed(path.string()) + ": " +
                            std::strerror(errno));
    }
    _file << "# A Lumadex session; replay: lumadex --headless --gpu gl --script FILE [--screenshot PNG]\n";
}

// The count is known only now; a session that is killed leaves a script without this line.
SessionRecorder::~SessionRecorder() { _file << "options --frames " << _frames << "\n"; }

void SessionRecorder::start(const std::string& options, Stage& stage) {
    _file << "options " << options << "\n";
    _stage = &stage;
    stage.enterFrame.add([this] { frame(); });
    // This handler gets no event data, so it asks the stage for its size when called.
    stage.resize.add([this] {
        write("resize " + std::to_string(_stage->stageWidth()) + " " + std::to_string(_stage->stageHeight()));
    });
    stage.activate.add([this] { write("activate"); });
    stage.deactivate.add([this] { write("deactivate"); });
    stage.input.touchBegin.add([this](const TouchEvent& e) { touch("touch-begin", e); });
    stage.input.touchMove.add([this](const TouchEvent& e) { touch("touch-move", e); });
    stage.input.touchEnd.add([this](const TouchEvent& e) { touch("touch-end", e); });
    stage.input.mouseDown.add([this](const MouseEvent& e) { mouse("mouse-down", e); });
    stage.input.mouseUp.add([this](const MouseEvent& e) { mouse("mouse-up", e); });
    stage.input.mouseMove.add([this](const MouseEvent& e) { mouse("mouse-move", e); });
    stage.input.mouseWheel.add([this](const MouseEvent& e) {
        write("wheel " + exact(e.stageX) + " " + exact(e.stageY) + " " + std::to_string(e.delta));
    });
    stage.input.keyDown.add([this](const KeyEvent& e) { key("key-down", e); });
    stage.input.keyUp.add([this](const KeyEvent& e) { key("key-up", e); });
}

// With two frames done, a key event becomes "2 key-down 65 97".
void SessionRecorder::write(const std::string& event) { _file << _frames << " " << event << "\n"; }

void SessionRecorder::touch(const char* kind, const TouchEvent& event) {
    write(std::string(kind) + " " + std::to_string(event.touchPointID) + " " + exact(event.stageX) + " " +
          exact(event.stageY));
}

void SessionRecorder::mouse(const char* kind, const MouseEvent& event) {
    write(std::string(kind) + " " + exact(event.stageX) + " " + exact(event.stageY));
}

void SessionRecorder::key(const char* kind, const KeyEvent& event) {
    write(std::string(kind) + " " + std::to_string(event.keyCode) + " " + std::to_string(event.charCode));
}

void SessionRecorder::frame() {
    const int64_t now = _clock.millisecondsSinceStart();
    // Written before the count goes up, so the step belongs to the frame it leads into: from 100
    // to 116 ms with _frames at 5 gives "5 advance 16".
    write("advance " + std::to_string(now - _lastFrameTime));
    _lastFrameTime = now;
    ++_frames;
    // Flushed each frame so that a crash loses only the events since the last one.
    _file.flush();
}

} // namespace platform
