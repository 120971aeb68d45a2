/*
 * Passes a link to SDL once isWellFormed accepts it; the caller learns of a refusal or failure
 * only through the debug output.
 */
#include "platform/sdl/SdlLinks.h"

#include <SDL.h>

namespace platform {

void SdlLinks::open(const std::string& url)
{
    if (!isWellFormed(url)) {
        _debugOutput.writeLine("link refused: " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        _debugOutput.writeLine("link not opened: " + url + ": " + SDL_GetError());
    }
}

}  // namespace platform
