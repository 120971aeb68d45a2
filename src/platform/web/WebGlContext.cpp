/*
 * Creates a WebGL 1 context on the canvas, builds GPU objects on it and follows its loss and
 * restoration. The browser's callbacks receive this object's address, so it must stay in place
 * while they are registered. makeGpu() gives the GPU to its caller but keeps a plain pointer,
 * through which onLost() tells it that the context is gone. The _lost flag blocks makeGpu() from
 * the loss until onRestored() has run.
 */
#include "platform/web/WebGlContext.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <sstream>

// JavaScript below: the formatter would split its operators.
// clang-format off
// The page's message line (web/index.html), shown with the text.
EM_JS(void, showPageMessage, (const char* text), {
    var message = document.getElementById("message");
    if (message) {
        message.textContent = UTF8ToString(text);
        // Clearing the inline value lets the page's style sheet or the element's default decide
        // the display again.
        message.style.display = "";
    }
});
// clang-format on

namespace platform {

WebGlContext::WebGlContext(std::string canvas, DebugOutput& debugOutput)
    : _canvas(std::move(canvas)), _debugOutput(debugOutput) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in the defaults first, so that the attributes not set below hold defined values.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_TRUE;
    _handle = emscripten_webgl_create_context(_canvas.c_str(), &attributes);
    // A failed creation gives zero or a negative error code. The early return leaves that value in
    // _handle, so usable() stays false and no loss callbacks are registered.
    if (_handle <= 0) {
        _debugOutput.writeLine("no WebGL in this browser (" + std::to_string(_handle) +
                               "); nothing can be drawn");
        showPageMessage("Lumadex needs a browser with WebGL.");
        return;
    }
    emscripten_webgl_make_context_current(_handle);
    emscripten_set_webglcontextlost_callback(_canvas.c_str(), this, EM_FALSE, &WebGlContext::onLost);
    emscripten_set_webglcontextrestored_callback(_canvas.c_str(), this, EM_FALSE, &WebGlContext::onRestored);
}

std::unique_ptr<Gpu> WebGlContext::makeGpu(const DebugOverlay& overlay) {
    if (!usable()) {
        return nullptr;
    }
    // GL calls go to whichever context is current, so this one is selected before the GPU object
    // is built.
    emscripten_webgl_make_context_current(_handle);
    // The browser shows the drawing buffer when the frame's callback returns: nothing to swap.
    auto gpu = std::make_unique<GlesGpu>(nullptr, &overlay);
    if (_programLimits) {
        gpu->holdProgramsTo(*_programLimits);
    }
    _gpu = gpu.get();
    return gpu;
}

// Returning true keeps the default away, which is what lets the browser restore the context.
EM_BOOL WebGlContext::onLost(int, const void*, void* self) {
    auto& context = *static_cast<WebGlContext*>(self);
    // Set before the GPU is told, so a makeGpu() call made in response already gets nullptr.
    context._lost = true;
    if (context._gpu) {
        context._gpu->loseContext();
        context._gpu = nullptr;
    }
    context._debugOutput.writeLine("WebGL context lost; waiting for the browser to restore it");
    return EM_TRUE;
}

EM_BOOL WebGlContext::onRestored(int, const void*, void* self) {
    auto& context = *static_cast<WebGlContext*>(self);
    // Enabled before _lost is cleared, so a GPU made after the restoration finds its extensions in
    // place.
    context.enableExtensions();
    context._lost = false;
    context._debugOutput.writeLine("WebGL context restored");
    return EM_TRUE;
}

void WebGlContext::enableExtensions() const {
    char* names = emscripten_webgl_get_supported_extensions();
    std::istringstream list(names ? names : "");
    // Emscripten allocates the list and leaves freeing it to the caller. The stream holds its own
    // copy by now, and freeing a null pointer does nothing.
    std::free(names);
    for (std::string name; list >> name;) {
        // Leaves out extensions such as WEBGL_lose_context and WEBGL_debug_renderer_info, which
        // serve testing and inspection rather than drawing.
        if (name.find("lose_context") == std::string::npos && name.find("debug") == std::string::npos) {
            emscripten_webgl_enable_extension(_handle, name.c_str());
        }
    }
}

} // namespace platform
