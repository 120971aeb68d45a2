#pragma once

// SdlGlSurface implements the GL surface (platform/gpu/GlSurface.h) for an SDL window: it asks for
// an OpenGL ES 2.0 context and, where the driver offers none, for SDL's default OpenGL context.
// On SDL's offscreen video driver a window is an EGL pbuffer, and a swap there shows nothing and
// does nothing: GL would queue the commands of every frame without end (memory grows by gigabytes
// over a long headless run). There the surface waits for GL to finish once every
// SWAPS_PER_FINISH swaps. Limitations: one context, made current on the calling thread.
// Dependencies: SDL2.

#include <SDL.h>

#include <memory>

#include "platform/DebugOutput.h"
#include "platform/gpu/GlSurface.h"

namespace platform {

class SdlGlSurface final : public GlSurface {
public:
    // Sets the GL attributes an SDL_WINDOW_OPENGL window must be made with (ES 2.0, double
    // buffered, 24-bit depth, 8-bit stencil); call before creating the window.
    static void requestEs2();
    // The surface of the window, nullptr (with a debug line) when no context can be made.
    static std::unique_ptr<SdlGlSurface> create(SDL_Window* window, DebugOutput& debugOutput);
    ~SdlGlSurface() override;

    void* procAddress(const char* name) const override;
    void swapBuffers() override;
    int32_t drawableWidth() const override;
    int32_t drawableHeight() const override;
    bool isEs() const override { return _isEs; }

private:
    using GlFinish = void (*)();

    // Measured on llvmpipe over 300,000 frames: finishing at every swap took 4.5 times the CPU
    // of never finishing; every 64th swap keeps the memory as flat for about a tenth more.
    static constexpr int32_t SWAPS_PER_FINISH = 64;

    SdlGlSurface(SDL_Window* window, SDL_GLContext context, bool isEs);

    SDL_Window* _window;
    SDL_GLContext _context;
    bool _isEs;
    // Set only where a swap shows nothing.
    GlFinish _finish = nullptr;
    int32_t _swapsSinceFinish = 0;
};

} // namespace platform
