#pragma once

#include <emscripten/html5_webgl.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/DebugOutput.h"
#include "platform/DebugOverlay.h"
#include "platform/gles/GlesGpu.h"

namespace platform {

// The canvas's WebGL 1 context, and the GL backend's GPU contexts on it. The canvas is opaque,
// with depth and stencil, without multisampling and without a kept drawing buffer (the browser
// shows each frame as it is drawn).
//
// webglcontextlost makes the current GPU context report disposed at once, so that frames stop;
// while lost, no new GPU context can be made. webglcontextrestored enables the extensions again
// (a restored context starts with none) and a new GPU context can then be made on it, which
// the engine takes up as after any device loss. Dependencies: Emscripten's WebGL.
class WebGlContext {
public:
    // The canvas is a CSS selector ("#canvas"). A browser without WebGL leaves the context
    // unusable: makeGpu() gives nothing, a debug line says why and the page's message line says
    // what the game needs.
    WebGlContext(std::string canvas, DebugOutput& debugOutput);
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    // Whether a GPU context can be made now: WebGL exists and is not lost.
    bool usable() const { return _handle > 0 && !_lost; }
    bool lost() const { return _lost; }
    // A GPU context drawing into the canvas with the overlay above its image; nullptr while
    // the context is not usable.
    std::unique_ptr<Gpu> makeGpu(const DebugOverlay& overlay);
    // Holds the programs of every GPU context made from now on to these limits at most (see
    // GlesGpu::holdProgramsTo).
    void holdProgramsTo(const GlesProgramLimits& limits) { _programLimits = limits; }

private:
    static EM_BOOL onLost(int eventType, const void* reserved, void* self);
    static EM_BOOL onRestored(int eventType, const void* reserved, void* self);
    void enableExtensions() const;

    std::string _canvas;
    DebugOutput& _debugOutput;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _handle = 0;
    bool _lost = false;
    GlesGpu* _gpu = nullptr; // the last one made; the GPU layer owns it
    std::optional<GlesProgramLimits> _programLimits;
};

} // namespace platform
