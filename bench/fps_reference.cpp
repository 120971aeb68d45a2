// The reference for the frames-per-second figure: the game's running frame drawn directly with
// SDL2 and GLES2, two small shader programs and no engine, as a careful engineer writing raw GL
// would: into a square render target of the game's size (half the width, up to the next power of
// two) the background, the history bars and their mirror image, the countdown blocks, the circles
// and the connection strip; then the back buffer cleared, the target scaled onto it, the status
// text and the bar's five icons. Everything of one texture goes in one draw from one streamed
// buffer. The state drawn is the game's own, described by bench_running_frame at the same size
// (bench/same-picture checks that the two pictures agree).
// `bench_fps_reference WIDTH HEIGHT DESCRIPTION [FRAMES]` prints one JSON line like
// bench_fps_game; with a PNG path instead of FRAMES it writes its first frame there.

#include <GLES2/gl2.h>
#include <SDL.h>

#include "ThreadTimes.h"

#include "StbImages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// One interleaved vertex of 32 bytes. draw() hands GL the byte offsets 0, 8 and 16 for position,
// texture coordinate and colour, so changing the fields or their order means changing those
// offsets too.
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

// Quads in clip space, drawn as one batch of one texture.
class Batch {
public:
    void quad(float x0, float y0, float x1, float y1, float red, float green, float blue, float alpha,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        const Vertex corners[4] = {{x0, y0, u0, v1, red, green, blue, alpha},
                                   {x1, y0, u1, v1, red, green, blue, alpha},
                                   {x1, y1, u1, v0, red, green, blue, alpha},
                                   {x0, y1, u0, v0, red, green, blue, alpha}};
        vertices.insert(vertices.end(), corners, corners + 4);
    }
    // Emptied for the next frame, its room kept: the frame loop allocates nothing.
    void clear() { vertices.clear(); }
    std::vector<Vertex> vertices;
};

// A circle of the game's running frame in the field's pixels (origin at the centre, y up).
struct Circle {
    float x, y, radius, red, green, blue;
};

// The game's running frame as bench_running_frame writes it, in the field's pixels.
struct RunningFrame {
    std::vector<Circle> circles;
    float background[3] = {0, 0, 0};
    // Quads, four corners each, in normalised units (y up).
    std::vector<Vertex> strip;
    std::vector<Vertex> history;
    std::vector<Vertex> countdown;
    // The status text's glyph quads in the screen's pixels from the centre (y up).
    std::vector<Vertex> glyphs;
    // The bar's icons left to right: corners in the screen's pixels from the centre (y up), and tint.
    struct Icon {
        float x0, y0, x1, y1, red, green, blue, alpha;
    };
    std::vector<Icon> icons;
};

bool readIcon(const char* line, std::vector<RunningFrame::Icon>& into) {
    RunningFrame::Icon i{};
    int index = 0;
    if (std::sscanf(line, "icon %d %f %f %f %f %f %f %f %f", &index, &i.x0, &i.y0, &i.x1, &i.y1, &i.red,
                    &i.green, &i.blue, &i.alpha) != 9 ||
        index != static_cast<int>(into.size())) {
        return false;
    }
    into.push_back(i);
    return true;
}

// A corner `NAME X Y U V RED GREEN BLUE ALPHA` of the list `name`.
bool readCorner(const char* line, const char* name, std::vector<Vertex>& into) {
    char format[64];
    std::snprintf(format, sizeof format, "%s %%f %%f %%f %%f %%f %%f %%f %%f", name);
    Vertex v{};
    if (std::sscanf(line, format, &v.x, &v.y, &v.u, &v.v, &v.r, &v.g, &v.b, &v.a) != 8) return false;
    into.push_back(v);
    return true;
}

RunningFrame readRunningFrame(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    RunningFrame frame;
    char line[256];
    bool known = true;
    while (known && std::fgets(line, sizeof line, file)) {
        Circle c{};
        float* rgb = frame.background;
        if (std::sscanf(line, "circle %f %f %f %f %f %f", &c.x, &c.y, &c.radius, &c.red, &c.green, &c.blue) ==
            6) {
            frame.circles.push_back(c);
        } else {
            known = std::sscanf(line, "background %f %f %f", &rgb[0], &rgb[1], &rgb[2]) == 3 ||
                    readCorner(line, "strip", frame.strip) || readCorner(line, "history", frame.history) ||
                    readCorner(line, "countdown", frame.countdown) ||
                    readCorner(line, "glyph", frame.glyphs) || readIcon(line, frame.icons);
        }
    }
    std::fclose(file);
    if (!known || frame.circles.empty() || frame.strip.size() % 4 != 0 || frame.history.size() % 4 != 0 ||
        frame.countdown.size() % 4 != 0 || frame.glyphs.size() % 4 != 0 || frame.icons.size() != 5) {
        std::fprintf(stderr,
                     "%s: not a running frame of background, circle, strip, history, countdown, glyph and "
                     "icon lines\n",
                     path);
        std::exit(1);
    }
    return frame;
}

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Mipmapped ones sample their levels as the play field's textures do.
GLuint link(const char* fragmentBody) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, R"(
        attribute vec2 position; attribute vec2 uv; attribute vec4 colour;
        varying vec2 vUv; varying vec4 vColour;
        void main() { vUv = uv; vColour = colour; gl_Position = vec4(position, 0.0, 1.0); })"));
    const std::string fragment =
        std::string("precision highp float; uniform sampler2D image; varying vec2 vUv;"
                    " varying vec4 vColour; void main() { ") +
        fragmentBody + " }";
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment.c_str()));
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glBindAttribLocation(program, 2, "colour");
    glLinkProgram(program);
    return program;
}

void setFilters(bool mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

[[noreturn]] void unreadable(const std::string& path) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
}

GLuint loadTexture(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) unreadable(path);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    setFilters(false);
    stbi_image_free(pixels);
    return texture;
}

uint32_t bigEndian(const unsigned char* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The game's baked texture of an opaque image with its mip chain: a 16-byte header (side
// logarithms at 13 and 14, level count at 15), then each level as a big-endian length and BGRA
// pixels. Shipping the levels made at build time, as the game does, keeps the sampled pixels the
// same as the game's.
GLuint loadMipmapped(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) unreadable(path);
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    // Format codes 0 and 1 (the top bit reserved) are uncompressed BGRA.
    if (bytes.size() < 16 || (bytes[12] & 0x7F) > 1) unreadable(path);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    std::size_t at = 16;
    for (int level = 0; level < bytes[15]; ++level) {
        const int width = std::max(1, 1 << bytes[13] >> level), height = std::max(1, 1 << bytes[14] >> level);
        const std::size_t length = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        if (at + 4 + length > bytes.size() || bigEndian(&bytes[at]) != length) unreadable(path);
        unsigned char* pixels = &bytes[at + 4];
        for (std::size_t p = 0; p < length; p += 4) std::swap(pixels[p], pixels[p + 2]);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        at += 4 + length;
    }
    setFilters(true);
    return texture;
}

// Rounds up, not to the closest: 270 gives 512, 256 stays 256, and anything below 2 gives 1.
int32_t nearestPow2(int32_t value) {
    int32_t pow2 = 1;
    while (pow2 < value) pow2 *= 2;
    return pow2;
}

class Reference {
public:
    Reference(int32_t width, int32_t height, RunningFrame running)
        : _width(width), _height(height), _side(nearestPow2(width / 2)), _running(std::move(running)) {
        // The field goes into its target upside down, as the game's GPU layer draws into every
        // render target, so that the same texels are rasterised; the scaling turns it back.
        for (std::vector<Vertex>* field : {&_running.history, &_running.countdown, &_running.strip}) {
            for (Vertex& corner : *field) corner.y = -corner.y;
        }
        _straight = link("gl_FragColor = texture2D(image, vUv) * vColour;");
        // The game keeps the font's page premultiplied and draws it so, weighted by its alpha again.
        _premultiplying =
            link("vec4 c = texture2D(image, vUv) * vColour; gl_FragColor = vec4(c.rgb * c.a, c.a);");
        glUseProgram(_straight);
        const std::string assets = LUMADEX_ASSETS_DIR;
        const std::string baked = LUMADEX_BAKED_DIR;
        _circle = loadMipmapped(baked + "/images/circle.lxt");
        _connection = loadMipmapped(baked + "/images/connection.lxt");
        _font = loadTexture(assets + "/font/dejavu-sans_0.png");
        for (const char* icon : {"followme", "sound", "pause", "leaderboard", "achievement"}) {
            _icons.push_back(loadTexture(assets + "/images/icon-" + icon + ".png"));
        }
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &_white);
        glBindTexture(GL_TEXTURE_2D, _white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenTextures(1, &_target);
        glBindTexture(GL_TEXTURE_2D, _target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _side, _side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _target, 0);
        glGenBuffers(1, &_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, _buffer);
        glBufferData(GL_ARRAY_BUFFER, 4096 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
        for (GLuint slot = 0; slot < 3; ++slot) glEnableVertexAttribArray(slot);
        std::vector<GLushort> indices;
        for (GLushort quad = 0; quad < 1024; ++quad) {
            const GLushort first = static_cast<GLushort>(quad * 4);
            for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(first + corner));
        }
        glGenBuffers(1, &_indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
    }

    void frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glViewport(0, 0, _side, _side);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const float* background = _running.background;
        glClearColor(background[0], background[1], background[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw(_running.history, _white);
        glBlendFunc(GL_ONE, GL_ONE);
        draw(_running.countdown, _white);
        _circles.clear();
        const float halfWidth = static_cast<float>(_width) / 2, halfHeight = static_cast<float>(_height) / 2;
        for (const Circle& c : _running.circles) {
            _circles.quad((c.x - c.radius) / halfWidth, -(c.y - c.radius) / halfHeight,
                          (c.x + c.radius) / halfWidth, -(c.y + c.radius) / halfHeight, c.red, c.green,
                          c.blue, 1);
        }
        draw(_circles.vertices, _circle);
        draw(_running.strip, _connection);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _width, _height);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        _quads.clear();
        _quads.quad(-1, -1, 1, 1, 1, 1, 1, 1);
        draw(_quads.vertices, _target);
        glEnable(GL_BLEND);
        _quads.clear();
        for (Vertex corner : _running.glyphs) {
            corner.x /= halfWidth;
            corner.y /= halfHeight;
            _quads.vertices.push_back(corner);
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glUseProgram(_premultiplying);
        draw(_quads.vertices, _font);
        glUseProgram(_straight);
        for (std::size_t i = 0; i < _icons.size(); ++i) {
            const RunningFrame::Icon& r = _running.icons[i];
            _quads.clear();
            _quads.quad(r.x0 / halfWidth, r.y0 / halfHeight, r.x1 / halfWidth, r.y1 / halfHeight, r.red,
                        r.green, r.blue, r.alpha);
            draw(_quads.vertices, _icons[i]);
        }
    }

private:
    void draw(const std::vector<Vertex>& vertices, GLuint texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                        vertices.data());
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices.size() / 4 * 6), GL_UNSIGNED_SHORT,
                       nullptr);
    }

    int32_t _width, _height, _side;
    RunningFrame _running;
    Batch _circles, _quads;
    GLuint _straight = 0, _premultiplying = 0;
    GLuint _circle = 0, _connection = 0, _font = 0, _white = 0, _target = 0;
    std::vector<GLuint> _icons;
    // The names have no destructor to delete them; they last until main() deletes the context.
    GLuint _framebuffer = 0, _buffer = 0, _indices = 0;
};

} // namespace

// The back buffer as a PNG, rows from the top.
void writeScreenshot(int32_t width, int32_t height, const char* path) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path, width, height, 4, pixels.data(), width * 4)) {
        std::fprintf(stderr, "cannot write %s\n", path);
        std::exit(1);
    }
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT CIRCLES [FRAMES | SCREENSHOT.png]\n", argv[0]);
        return 2;
    }
    const int32_t width = std::atoi(argv[1]);
    const int32_t height = std::atoi(argv[2]);
    RunningFrame running = readRunningFrame(argv[3]);
    const std::string_view last = argc > 4 ? argv[4] : "";
    const bool screenshot = last.ends_with(".png");
    const int64_t frames = argc > 4 && !screenshot ? std::atoll(argv[4]) : 300;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no GL context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    // As the game's surface does there: a swap on the offscreen driver shows nothing and queues
    // the frame, so every 64th swap waits for GL.
    const bool offscreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    Reference reference(width, height, std::move(running));
    if (screenshot) {
        reference.frame();
        writeScreenshot(width, height, argv[4]);
        return 0;
    }
    for (int64_t n = 0; n < 30; ++n) { // warm up, as the game's driver does
        reference.frame();
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    const ThreadTimes before = ThreadTimes::now();
    for (int64_t n = 0; n < frames; ++n) {
        reference.frame();
        SDL_GL_SwapWindow(window);
        if (offscreen && n % 64 == 63) glFinish();
    }
    const ThreadTimes after = ThreadTimes::now();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto perFrame = [frames](int64_t nanoseconds) {
        return static_cast<double>(nanoseconds) / 1e3 / static_cast<double>(frames);
    };
    std::printf(
        "{\"frames\": %lld, \"fps\": %.2f, \"main_us_per_frame\": %.1f, \"other_us_per_frame\": %.1f}\n",
        static_cast<long long>(frames), static_cast<double>(frames) / seconds,
        perFrame(after.mainNanoseconds - before.mainNanoseconds),
        perFrame(after.otherNanoseconds - before.otherNanoseconds));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
