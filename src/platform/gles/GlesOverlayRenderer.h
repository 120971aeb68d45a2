#pragma once
// Draws the debug overlays above the GPU image: the canvas's lines and filled circles, then the
// debug text in a small 3x5 pixel font of our own (letters in capitals; characters it lacks
// show as a filled box). Stage pixels, origin top-left, map onto the back buffer one to one.
// The vertex list keeps its capacity, so drawing every frame allocates nothing once warmed up.

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "platform/DebugOverlay.h"
#include "platform/gles/GlesState.h"

namespace platform {

class GlesOverlayRenderer {
public:
    explicit GlesOverlayRenderer(GlesState& state) : _state(state) {}

    void draw(const DebugOverlay& overlay, int32_t width, int32_t height);
    void release();

    struct Colour {
        float r, g, b, a;
    };

private:

    void makeProgram();
    void triangle(double x0, double y0, double x1, double y1, double x2, double y2, const Colour& colour);
    void rectangle(double x0, double y0, double x1, double y1, const Colour& colour);
    void line(const DebugShape& shape);
    void circle(const DebugShape& shape);
    void text(const DebugTextField& field);
    void vertex(double x, double y, const Colour& colour);

    GlesState& _state;
    GLuint _program = 0;
    GLuint _buffer = 0;
    std::vector<float> _vertices;
    double _width = 1, _height = 1;
};

}  // namespace platform
