#pragma once
// A real GL ES context for the backend tests: SDL's offscreen driver (llvmpipe) with a hidden
// window whose default framebuffer is the back buffer. One per test program.

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gles/GlesGpu.h"

class GlesTestContext {
public:
    static constexpr int32_t SIZE = 64;

    static GlesTestContext& instance() {
        static GlesTestContext context;
        return context;
    }

    // A fresh backend on the shared GL context, its back buffer configured to SIZE x SIZE;
    // `beforeSwap` runs at every present just before the image is shown.
    std::unique_ptr<platform::GlesGpu> makeGpu(
        const platform::DebugOverlay* overlay = nullptr, std::function<void()> beforeSwap = {},
        platform::GlesGpu::TextureUpload textureUpload = platform::GlesGpu::TextureUpload::WhereOffered) {
        auto gpu = std::make_unique<platform::GlesGpu>(
            [this, beforeSwap] {
                if (beforeSwap) beforeSwap();
                SDL_GL_SwapWindow(_window);
            },
            overlay, textureUpload);
        gpu->configureBackBuffer(SIZE, SIZE, 0, true);
        return gpu;
    }

private:
    GlesTestContext() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        _window = SDL_CreateWindow("gles test", 0, 0, SIZE, SIZE, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window == nullptr) throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
        _context = SDL_GL_CreateContext(_window);
        if (_context == nullptr)
            throw std::runtime_error(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
    }
    ~GlesTestContext() {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};
