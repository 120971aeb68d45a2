/*
 * Creates a GL context for a window and presents its frames. requestEs2 sets the attributes before
 * the window exists; create then tries ES 2.0, falls back to desktop GL 2.1, and reports through
 * isEs which one it got. The surface owns the context but only borrows the window, which must
 * outlive it.
 */
#include "platform/sdl/SdlGlSurface.h"

#include <string>
#include <string_view>

namespace platform {
namespace {

bool swapShowsNothing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "offscreen";
}

} // namespace

void SdlGlSurface::requestEs2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::unique_ptr<SdlGlSurface> SdlGlSurface::create(SDL_Window* window, DebugOutput& debugOutput) {
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        return std::unique_ptr<SdlGlSurface>(new SdlGlSurface(window, context, true));
    }
    // Copied now, because the second attempt can overwrite SDL's error text and both messages are
    // reported if it fails too.
    const std::string esError = SDL_GetError();
    // Desktop drivers without ES contexts still run the same GLSL ES 1.00 shaders on GL 2.1 and up.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        debugOutput.writeLine("no OpenGL ES 2.0 context (" + esError + "); using OpenGL 2.1");
        return std::unique_ptr<SdlGlSurface>(new SdlGlSurface(window, context, false));
    }
    debugOutput.writeLine("no OpenGL context: " + esError + "; " + SDL_GetError());
    return nullptr;
}

SdlGlSurface::SdlGlSurface(SDL_Window* window, SDL_GLContext context, bool isEs)
    : _window(window), _context(context), _isEs(isEs) {
    // The context must be current before the swap interval is set, since the interval applies to
    // the current context.
    SDL_GL_MakeCurrent(window, context);
    // The host times the frames itself; waiting for the display only avoids tearing.
    SDL_GL_SetSwapInterval(1);
    if (swapShowsNothing()) {
        _finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    }
}

SdlGlSurface::~SdlGlSurface() { SDL_GL_DeleteContext(_context); }

void* SdlGlSurface::procAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

void SdlGlSurface::swapBuffers() {
    SDL_GL_SwapWindow(_window);
    // Without _finish the counter is not touched. With it, swaps 64, 128 and so on wait for GL,
    // and the reset starts the next round.
    if (_finish != nullptr && ++_swapsSinceFinish == SWAPS_PER_FINISH) {
        _finish();
        _swapsSinceFinish = 0;
    }
}

// Asks for the size in pixels, which on high-density displays can be larger than the window size.
int32_t SdlGlSurface::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int32_t SdlGlSurface::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

} // namespace platform
