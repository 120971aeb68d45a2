#pragma once
// Draws the debug overlays above the GPU image: the canvas's lines and filled circles, then the
// debug text in a small 3x5 pixel font of our own (letters in capitals; characters it lacks
// show as a filled box). Stage pixels, origin top-left, map onto the back buffer one to one.
// The vertex list keeps its capacity, so drawing every frame allocates nothing once warmed up.

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DebugOverlay.h"
#include "platform/gles/GlesState.h"

namespace platform {

class GlesOverlayRenderer {
public:
    explicit GlesOverlayRenderer(GlesState& state) : _state(state) {}

    // The vertices go to GL only when they differ from those drawn last.
    void draw(const DebugOverlay& overlay, int32_t width, int32_t height);
    void release();
    int64_t uploads() const { return _uploads; }

    struct Colour {
        float r, g, b, a;
    };

    // The overlay's own GLSL ES 1.00 program: stage pixels already in clip space, one colour a vertex.
    static constexpr const char* VERTEX_SHADER =
        "#version 100\nattribute vec2 position;\nattribute vec4 colour;\nvarying vec4 v;\n"
        "void main() { v = colour; gl_Position = vec4(position, 0.0, 1.0); }\n";
    static constexpr const char* FRAGMENT_SHADER =
        "#version 100\nprecision mediump float;\nvarying vec4 v;\nvoid main() { gl_FragColor = v; }\n";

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
    // What the GL buffer holds.
    std::vector<float> _uploaded;
    int64_t _uploads = 0;
    double _width = 1, _height = 1;
};

} // namespace platform
