#pragma once

// SdlVideo: SDL's video and event subsystems for as long as the object lives, with SDL's
// synthesis of mouse events from touches and of touches from the mouse turned off (touches and
// the mouse stay apart; the finger emulation is the only bridge). Dependencies: SDL2.

namespace platform {

class SdlVideo {
public:
    // Raises PlatformError when SDL does not start.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace platform
