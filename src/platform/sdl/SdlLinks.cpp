#include "platform/sdl/SdlLinks.h"

#include <SDL.h>

#include "platform/sdl/QuietStandardError.h"

namespace platform {

void SdlLinks::open(const std::string& url) {
    if (!isWellFormed(url)) {
        _debugOutput.writeLine("link refused: " + url);
        return;
    }
    // The opener (xdg-open and the programs it starts) inherits standard error: what it writes
    // there is no message of the game's.
    const QuietStandardError quiet;
    if (SDL_OpenURL(url.c_str()) != 0) {
        _debugOutput.writeLine("link not opened: " + url + ": " + SDL_GetError());
    }
}

} // namespace platform
