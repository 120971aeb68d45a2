/*
 * Turns the overlay's shapes and text into one list of coloured triangles on the CPU and draws
 * that list with a single call. Lines, circles and glyph pixels all end in vertex(), which appends
 * six floats in clip space. The GL program and buffer are made by the first draw that has
 * something to show, and again after release(). _uploaded mirrors the GL buffer's contents, so an
 * overlay that has not changed is drawn without a new upload.
 */
#include "platform/gles/GlesOverlayRenderer.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/PlatformError.h"
#include "util/Utf8.h"

namespace platform {
namespace {

constexpr int32_t SEGMENTS = 32;
constexpr double FONT_PIXEL = 2;           // screen pixels a font pixel
constexpr double ADVANCE = 4 * FONT_PIXEL; // 3 columns and a gap
// Five rows and a gap of one, so lines are 12 screen pixels apart.
constexpr double LINE_HEIGHT = 6 * FONT_PIXEL;

// Glyphs of 3x5 pixels: five rows from the top, each an octal digit (4 = left column). Lower
// case shows as upper case; characters without a glyph show as a filled block.
const char* glyph(char32_t c) {
    static const char* digits[] = {"75557", "26227", "71747", "71317", "55711",
                                   "74717", "74757", "71122", "75757", "75717"};
    static const char* letters[] = {"25755", "65656", "34443", "65556", "74647", "74644", "34553",
                                    "55755", "72227", "11152", "55655", "44447", "57755", "65555",
                                    "25552", "65644", "25563", "65655", "34216", "72222", "55557",
                                    "55552", "55775", "55255", "55222", "71247"};
    // The tables are indexed by the distance from '0', 'A' or 'a', so their entries must stay in
    // character order: '7' takes entry 7 and 'c' takes entry 2.
    if (c >= '0' && c <= '9') return digits[c - '0'];
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    if (c >= 'a' && c <= 'z') return letters[c - 'a'];
    switch (c) {
    case ' ': return "00000";
    case '.': return "00002";
    case ',': return "00024";
    case ':': return "02020";
    case ';': return "02024";
    case '-': return "00700";
    case '+': return "02720";
    case '=': return "07070";
    case '_': return "00007";
    case '/': return "11244";
    case '\\': return "44211";
    case '(': return "24442";
    case ')': return "42224";
    case '[': return "64446";
    case ']': return "31113";
    case '!': return "22202";
    case '?': return "71202";
    case '\'': return "22000";
    case '"': return "55000";
    case '#': return "57575";
    case '%': return "51245";
    case '*': return "52725";
    case '<': return "12421";
    case '>': return "42124";
    case '|': return "22222";
    // The symbols of the frame statistics.
    case U'\u2193': return "22272"; // ↓
    case U'\u2191': return "27222"; // ↑
    case U'\u2211': return "74247"; // ∑
    case U'\u2229': return "25555"; // ∩
    case U'\u2116': return "65555"; // №, as N
    default: return "77777";
    }
}

// The compile status is not asked for here: a program cannot link with a shader that failed to
// compile, and makeProgram() checks the link.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Takes the bytes of 0xRRGGBB and scales them to 0..1: 0xFF8000 gives red 1, green 128 / 255 =
// 0.502 and blue 0. Bits above the lowest 24 are masked away.
GlesOverlayRenderer::Colour colourOf(uint32_t rgb, double alpha) {
    return {static_cast<float>((rgb >> 16 & 255) / 255.0), static_cast<float>((rgb >> 8 & 255) / 255.0),
            static_cast<float>((rgb & 255) / 255.0), static_cast<float>(alpha)};
}

} // namespace

void GlesOverlayRenderer::draw(const DebugOverlay& overlay, int32_t width, int32_t height) {
    _vertices.clear();
    // vertex() divides by these, so they are set before any shape is added.
    _width = width;
    _height = height;
    if (overlay.canvas.onStage()) {
        for (const DebugShape& shape : overlay.canvas.shapes())
            shape.kind == DebugShape::Kind::Line ? line(shape) : circle(shape);
    }
    // The text goes last into the list. With the depth test off, later triangles blend over
    // earlier ones, so it stays readable above the shapes.
    if (overlay.text.onStage() && overlay.text.visible()) text(overlay.text);
    // With nothing to show, GL is not touched. _uploaded stays as it is, so the same overlay shown
    // again later needs no upload.
    if (_vertices.empty()) return;
    if (_program == 0) makeProgram();
    _state.useProgram(_program);
    _state.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // While the test is off GlesState leaves the write mask and the compare function alone, and
    // cull() does the same with the face. Culling is off because the triangles may wind either
    // way.
    _state.depth(false, false, GL_ALWAYS);
    _state.cull(false, GL_BACK);
    // The positions are already in clip space, so a new width or height changes the list too and
    // leads to an upload.
    if (_vertices != _uploaded) {
        _state.bindArrayBuffer(_buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)),
                     _vertices.data(), GL_DYNAMIC_DRAW);
        // Swapped, not copied: both lists keep their storage.
        std::swap(_vertices, _uploaded);
        ++_uploads;
    }
    // A vertex is six floats, two of position and four of colour: the stride is 24 bytes and the
    // colour starts at byte 8.
    _state.attribute(0, {true, _buffer, 2, 6 * sizeof(float), 0});
    _state.attribute(1, {true, _buffer, 4, 6 * sizeof(float), 2 * sizeof(float)});
    // Slots that this program does not read may still be on from an earlier draw, and an enabled
    // array without enough data behind it can spoil a draw.
    for (int32_t n = 2; n < GlesState::ATTRIBUTES; ++n) _state.attribute(n, {});
    // After a swap _vertices holds the old list, so the count comes from _uploaded, which matches
    // the buffer whether or not there was an upload.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_uploaded.size() / 6));
}

void GlesOverlayRenderer::makeProgram() {
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    _program = glCreateProgram();
    glAttachShader(_program, vertexShader);
    glAttachShader(_program, fragmentShader);
    // Locations take effect at the link, so they are bound before it. draw() relies on position
    // being 0 and colour being 1.
    glBindAttribLocation(_program, 0, "position");
    glBindAttribLocation(_program, 1, "colour");
    glLinkProgram(_program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) throw GpuError("debug overlay program does not link");
    glGenBuffers(1, &_buffer);
}

void GlesOverlayRenderer::release() {
    if (_program != 0) {
        // The state is told before the deletion, so that its cache never names an object that is
        // gone.
        _state.forgetProgram(_program);
        glDeleteProgram(_program);
    }
    if (_buffer != 0) {
        _state.forgetBuffer(_buffer);
        glDeleteBuffers(1, &_buffer);
    }
    _program = _buffer = 0;
    // An empty list differs from any that reaches the comparison in draw(), so the next buffer is
    // filled even when the overlay is unchanged.
    _uploaded.clear();
}

// Clip space runs from -1 to 1 with y upwards, so y is flipped. On an 800 by 600 buffer the point
// (200, 150) becomes x = 0.25 * 2 - 1 = -0.5 and y = 1 - 0.25 * 2 = 0.5.
void GlesOverlayRenderer::vertex(double x, double y, const Colour& colour) {
    _vertices.insert(_vertices.end(),
                     {static_cast<float>(x / _width * 2 - 1), static_cast<float>(1 - y / _height * 2),
                      colour.r, colour.g, colour.b, colour.a});
}

void GlesOverlayRenderer::triangle(double x0, double y0, double x1, double y1, double x2, double y2,
                                   const Colour& colour) {
    vertex(x0, y0, colour);
    vertex(x1, y1, colour);
    vertex(x2, y2, colour);
}

void GlesOverlayRenderer::rectangle(double x0, double y0, double x1, double y1, const Colour& colour) {
    triangle(x0, y0, x1, y0, x0, y1, colour);
    triangle(x1, y0, x1, y1, x0, y1, colour);
}

void GlesOverlayRenderer::line(const DebugShape& shape) {
    const double dx = shape.x2 - shape.x1, dy = shape.y2 - shape.y1;
    const double length = std::hypot(dx, dy);
    // A segment without length has no direction, and the division below would be by zero.
    if (length == 0) return;
    // A line at least one pixel wide, as a quad along the segment.
    const double half = std::max(shape.width, 1.0) / 2;
    // The normal of the segment, scaled to half the width. For a segment (30, 40) of width 10 the
    // length is 50 and half is 5, so the corners lie at (-4, 3) and (4, -3) from its ends.
    const double nx = -dy / length * half, ny = dx / length * half;
    const Colour colour = colourOf(shape.rgb, shape.alpha);
    triangle(shape.x1 + nx, shape.y1 + ny, shape.x2 + nx, shape.y2 + ny, shape.x1 - nx, shape.y1 - ny,
             colour);
    triangle(shape.x2 + nx, shape.y2 + ny, shape.x2 - nx, shape.y2 - ny, shape.x1 - nx, shape.y1 - ny,
             colour);
}

void GlesOverlayRenderer::circle(const DebugShape& shape) {
    const Colour colour = colourOf(shape.rgb, shape.alpha);
    const double step = 2 * std::acos(-1.0) / SEGMENTS;
    // A fan around the centre. One triangle ends at the angle (i + 1) * step where the next
    // begins, so neighbours share their edge and leave no gap.
    for (int32_t i = 0; i < SEGMENTS; ++i) {
        triangle(shape.x1, shape.y1, shape.x1 + shape.radius * std::cos(i * step),
                 shape.y1 + shape.radius * std::sin(i * step),
                 shape.x1 + shape.radius * std::cos((i + 1) * step),
                 shape.y1 + shape.radius * std::sin((i + 1) * step), colour);
    }
}

void GlesOverlayRenderer::text(const DebugTextField& field) {
    const Colour colour = colourOf(field.rgb(), 1);
    // The text starts in the top-left corner and does not wrap: the fourth character of the third
    // line begins at x = 24, y = 24.
    double x = 0, y = 0;
    const std::string& text = field.text();
    for (std::size_t i = 0; i < text.size();) {
        // The loop has no step of its own and relies on this call to move i past the character.
        const char32_t c = Utf8::next(text, i);
        if (c == '\n') {
            x = 0;
            y += LINE_HEIGHT;
            continue;
        }
        const char* rows = glyph(c);
        for (int32_t row = 0; row < 5; ++row) {
            const int32_t bits = rows[row] - '0';
            for (int32_t column = 0; column < 3; ++column) {
                // The mask runs 4, 2, 1 from left to right, so the digit 5 (4 + 1) fills the outer
                // columns and leaves the middle one empty.
                if (bits & (4 >> column))
                    rectangle(x + column * FONT_PIXEL, y + row * FONT_PIXEL, x + (column + 1) * FONT_PIXEL,
                              y + (row + 1) * FONT_PIXEL, colour);
            }
        }
        x += ADVANCE;
    }
}

} // namespace platform
