#pragma once

#include <cstdint>

namespace platform {

// The OpenGL (ES) surface a host made for its window: what a GL backend needs to draw into it.
// The host made the context current on the event thread before handing the surface out.
class GlSurface {
public:
    virtual ~GlSurface() = default;

    // The address of a GL function, nullptr if the driver has none of that name.
    virtual void* procAddress(const char* name) const = 0;
    // Shows the drawn back buffer.
    virtual void swapBuffers() = 0;
    // The size of the drawable in pixels.
    virtual int32_t drawableWidth() const = 0;
    virtual int32_t drawableHeight() const = 0;
    // Whether the context is OpenGL ES (true) or desktop OpenGL (false).
    virtual bool isEs() const = 0;
};

} // namespace platform
