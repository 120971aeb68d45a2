#pragma once

// SdlGlWindow: a hidden SDL window with an OpenGL (ES) surface, for drawing with a real GPU
// context without showing anything: the headless host's GL contexts on SDL's offscreen video
// driver, golden images. Dependencies: SDL2.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/DebugOutput.h"
#include "platform/sdl/SdlGlSurface.h"
#include "platform/sdl/SdlVideo.h"

namespace platform {

class SdlGlWindow {
public:
    // Raises PlatformError when no window or no GL context can be made.
    SdlGlWindow(int32_t width, int32_t height, DebugOutput& debugOutput);
    ~SdlGlWindow();

    GlSurface& surface() { return *_surface; }

private:
    struct WindowDestroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    SdlVideo _video{SdlVideo::HIDDEN_WINDOWS};
    std::unique_ptr<SDL_Window, WindowDestroy> _window;
    std::unique_ptr<SdlGlSurface> _surface;
};

} // namespace platform
