#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Clock.h"
#include "platform/InputEvents.h"
#include "platform/Stage.h"

namespace platform {

// Writes a played session as an input script that the headless host replays exactly: an
// "options" line with the session's host options (window size, language, platform, seed, wall
// clock, simulated services), every event the stage delivers with the number of the frame
// before which it came, each frame's clock step as an "advance" line, and at the end the
// number of frames. The clock must be one that stands still between frames (FrameClock).
// The file is flushed after every frame, so a session that ends in a crash is still there.
class SessionRecorder {
public:
    // Raises PlatformError when the file cannot be written.
    SessionRecorder(const std::filesystem::path& path, const Clock& frameClock);
    // Ends the file with the frame count.
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Writes the session's host options and records the stage's events from now on. The host
    // delivers nothing once the recorder is gone.
    void start(const std::string& options, Stage& stage);

private:
    void write(const std::string& event);
    void touch(const char* kind, const TouchEvent& event);
    void mouse(const char* kind, const MouseEvent& event);
    void key(const char* kind, const KeyEvent& event);
    void frame();

    std::ofstream _file;
    const Clock& _clock;
    const Stage* _stage = nullptr;
    int64_t _frames = 0;
    int64_t _lastFrameTime = 0;
};

} // namespace platform
