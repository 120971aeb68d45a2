/*
 * Opens a hidden window and puts a GL surface on it, throwing if either step fails. Members are
 * destroyed in reverse order, so the context goes before its window, and the window before SDL's
 * video.
 */
#include "platform/sdl/SdlGlWindow.h"

#include <string>

#include "platform/PlatformError.h"

namespace platform {
namespace {

SDL_Window* openHidden(int32_t width, int32_t height) {
    // Must precede the window's creation, which already uses these attributes.
    SdlGlSurface::requestEs2();
    SDL_Window* window = SDL_CreateWindow("Lumadex", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        throw PlatformError(std::string("no GL window: ") + SDL_GetError());
    }
    return window;
}

} // namespace

SdlGlWindow::SdlGlWindow(int32_t width, int32_t height, DebugOutput& debugOutput)
    : _window(openHidden(width, height)), _surface(SdlGlSurface::create(_window.get(), debugOutput)) {
    if (!_surface) {
        throw PlatformError("no GL context for the hidden window");
    }
}

SdlGlWindow::~SdlGlWindow() = default;

} // namespace platform
