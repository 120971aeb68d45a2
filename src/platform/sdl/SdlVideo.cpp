/*
 * Sets SDL's hints and then starts its video and event subsystems; the destructor quits the same
 * two.
 */
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/PlatformError.h"

namespace platform {

SdlVideo::SdlVideo(bool hiddenWindowsOnly) {
    if (hiddenWindowsOnly && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // SDL picks the driver while the video subsystem starts, so the hint has to be set before
        // that.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("SDL does not start: ") + SDL_GetError());
    }
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

} // namespace platform
