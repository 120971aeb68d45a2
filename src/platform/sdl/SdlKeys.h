#pragma once

// SdlKeys: SDL's key symbols to the platform's table of named key codes (platform/KeyCodes.h).
// Dependencies: SDL2.

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform {

class SdlKeys {
public:
    // The key code of the key, empty for keys the table does not name.
    static std::optional<uint32_t> keyCode(SDL_Keycode symbol);
};

} // namespace platform
