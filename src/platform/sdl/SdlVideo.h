#pragma once

// SdlVideo: SDL's video and event subsystems for as long as the object lives, with SDL's
// synthesis of mouse events from touches and of touches from the mouse turned off (touches and
// the mouse stay apart; the finger emulation is the only bridge). For hidden windows only and
// without a display, SDL's offscreen driver is taken unless SDL_VIDEODRIVER says otherwise, so
// that no display library is tried (and none complains). Dependencies: SDL2.

namespace platform {

class SdlVideo {
public:
    static constexpr bool HIDDEN_WINDOWS = true;

    // Raises PlatformError when SDL does not start.
    explicit SdlVideo(bool hiddenWindowsOnly = false);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

} // namespace platform
