// The layout at every screen shape and in every language, judged from what is drawn: the whole
// application plays on the recording GPU, and in sampled frames of each state every draw is
// rasterised here, its vertex and fragment programs run by the reference interpreter, on a grid
// of 2-pixel cells. What lights a cell (glyph texels of the status text and of the other texts,
// icon texels of the buttons, the countdown bar with its glow, the history bars, the live
// circles' rings) must not meet what it must not meet, by more than one cell, and nothing a
// player reads or touches may leave the screen, or its safe area where insets cut into it, by more
// than 2 pixels.

#include "GameHarness.h"
#include "game/screens/GameScreens.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/shader/ShaderVM.h"
#include "orvik/shader/ShaderVMTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::BlendFactor;
using platform::ProgramType;
using platform::RecordingGpu;

// The values index the names, masks, boxes and counters, so PART_COUNT has to stay last and
// PART_NAMES has to keep this order.
enum Part : int32_t { STATUS, TEXT, BUTTON, BAR, HISTORY, LIVE, PART_COUNT };
constexpr std::array<const char*, PART_COUNT> PART_NAMES = {"status text",   "text",    "button",
                                                            "countdown bar", "history", "live circle"};
// Pairs that must not meet.
constexpr std::array<std::array<Part, 2>, 10> APART = {{{STATUS, BAR},
                                                        {STATUS, BUTTON},
                                                        {STATUS, LIVE},
                                                        {STATUS, HISTORY},
                                                        {TEXT, BAR},
                                                        {TEXT, LIVE},
                                                        {TEXT, HISTORY},
                                                        {HISTORY, BUTTON},
                                                        {LIVE, BUTTON},
                                                        {LIVE, BAR}}};
// What must stay on screen.
constexpr std::array<Part, 4> ON_SCREEN = {STATUS, TEXT, BUTTON, LIVE};
constexpr int32_t CELL = 2;
// Equal to one cell, because boxes grow by whole cells: on a 360-pixel wide screen a right edge of
// 362 passes and one of 364 fails.
constexpr double TOLERANCE = 2;
// A fragment lights its cell when it adds at least this much to a colour channel.
constexpr double LIT = 0.1;
// The font's page; the field's circle texture.
constexpr int32_t FONT_PAGE = 512;
// Draws carry no names, so onDraw() tells them apart by the size of the bound texture. If the game
// changes one of these sizes, the constant has to follow, or the draws are filed under another
// part or under none.
constexpr int32_t CIRCLE_TEXTURE = 256;
constexpr int32_t WHITE_TEXTURE = 4;

// A live circle as drawn: centre in stage pixels (y down) and outer radius.
struct LiveRing {
    double x;
    double y;
    double radius;
};

// The extent of a part's lit cells in stage pixels, y down. It starts inside out, so the first lit
// cell sets all four sides through min and max, and left > right means that nothing was lit.
struct Box {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();
};

// Rasterises the draws of the frames it watches into one cell mask per part.
class DrawnParts {
public:
    // The division drops an odd pixel: a height of 915 gives 457 rows, which cover 914 pixels.
    // What is drawn below them still counts in the box, though not in the mask.
    DrawnParts(RecordingGpu& gpu, int32_t width, int32_t height)
        : _gpu(gpu), _width(width), _height(height), _columns(width / CELL), _rows(height / CELL) {
        _gpu.setDrawObserver([this](platform::GpuIndexBuffer& indices, int32_t first, int32_t count) {
            if (!_watching) return;
            // An error here must not reach the game, which would drop the rest of its frame.
            try {
                onDraw(indices, first, count);
            } catch (const std::exception& error) {
                ADD_FAILURE() << "a draw could not be rasterised: " << error.what();
                // One failure per frame is enough; the next watch() switches the watching on
                // again.
                _watching = false;
            }
        });
    }
    // The observer holds a pointer to this object, so it has to be taken off while the GPU still
    // exists.
    ~DrawnParts() { _gpu.setDrawObserver({}); }

    // Has to come before the frame is run, as the rings are matched while its draws arrive.
    // Everything recorded for the previous frame is cleared here, so results must be read between
    // stop() and the next watch().
    void watch(std::vector<LiveRing> live) {
        _live = std::move(live);
        for (auto& mask : _masks) mask.assign(static_cast<std::size_t>(_columns * _rows), 0);
        _boxes = {};
        _statusDone = false;
        _fieldShown = false;
        _watching = true;
    }
    // The bars, the history and the circles are first drawn into a texture and reach the player
    // only when that texture is drawn to the screen. Whether this happened is known only at the
    // end of the frame; if it did not, what they lit is wiped, or hidden parts would be reported
    // as meeting visible ones.
    void stop() {
        _watching = false;
        if (_fieldShown) return;
        for (Part part : {BAR, HISTORY, LIVE}) {
            _masks[part].assign(_masks[part].size(), 0);
            _boxes[part] = {};
        }
    }

    // Cells outside the grid read as unlit, so expectApart() can ask for the neighbour to the
    // right or below without checking for the last column or row.
    bool at(Part part, int32_t column, int32_t row) const {
        if (column < 0 || row < 0 || column >= _columns || row >= _rows) return false;
        return _masks[part][static_cast<std::size_t>(row * _columns + column)] != 0;
    }
    int32_t columns() const { return _columns; }
    int32_t rows() const { return _rows; }
    const Box& box(Part part) const { return _boxes[part]; }

private:
    // A corner after the vertex program: its position already in stage pixels, its varyings still
    // to be interpolated by fill().
    struct Vertex {
        double x;
        double y;
        ShaderVM::Registers varyings;
    };

    // Sorts a draw into a part by where it goes, the size of its texture and its blending. In the
    // field the bar and the history share the white texture, so the additive blending of the bar
    // decides between them. Circles are only candidates here; drawPart() narrows them down to the
    // live ones. A draw that fits no case is not judged.
    void onDraw(platform::GpuIndexBuffer& indexBuffer, int32_t first, int32_t count) {
        platform::GpuTexture* texture = _gpu.texture(0);
        // The field stretched over the screen: only then do its parts show.
        if (texture && texture->optimizeForRenderToTexture()) {
            _fieldShown = true;
            return;
        }
        const bool intoField = _gpu.renderTarget() != nullptr;
        const bool additive = _gpu.blend().source == BlendFactor::One;
        const int32_t side = texture ? texture->width() : 0;
        int32_t part = -1;
        if (intoField && side == WHITE_TEXTURE) {
            part = additive ? BAR : HISTORY;
        } else if (intoField && side == CIRCLE_TEXTURE && texture->height() == CIRCLE_TEXTURE) {
            part = LIVE;
        } else if (!intoField && side == FONT_PAGE) {
            // Both kinds of text use the same font page, so the order of drawing decides: what
            // comes before the frame's first button is the status text, what comes after it is
            // other text. A game that drew a button first would have its status text judged as
            // TEXT.
            part = _statusDone ? TEXT : STATUS;
        } else if (!intoField && texture) {
            part = BUTTON;
            _statusDone = true;
        }
        if (part < 0) return;
        drawPart(static_cast<Part>(part), indexBuffer, first, count, additive);
    }

    // `count` is a number of triangles, while `first` is a position in the index buffer: with
    // first = 6, the triangle t = 1 reads the indices at 9, 10 and 11.
    void drawPart(Part part, platform::GpuIndexBuffer& indexBuffer, int32_t first, int32_t count,
                  bool additive) {
        ShaderVM& vm = machine();
        const auto& indices = static_cast<RecordingGpu::IndexBuffer&>(indexBuffer).indices();
        for (int32_t t = 0; t < count; ++t) {
            std::array<Vertex, 3> corners;
            for (int32_t k = 0; k < 3; ++k) {
                corners[k] = vertex(vm, indices.at(static_cast<std::size_t>(first + 3 * t + k)));
            }
            // Circles that are not live are drawn with the same texture and may meet other parts,
            // so they are left out by position.
            if (part == LIVE && !onLiveRing(corners)) continue;
            // A surface as wide as the screen is no history bar; counted as one, it would appear
            // to meet every text.
            if (part == HISTORY && coversScreen(corners)) continue;
            fill(part, vm, corners, additive);
        }
    }

    // Gives the interpreter for the bound program, ready to run. Building one is done once per
    // program, but constants and texture can change from draw to draw, so they are copied in on
    // each call. It has to be called during the draw, while the GPU's state is still that draw's.
    ShaderVM& machine() {
        auto& program = static_cast<RecordingGpu::Program&>(*_gpu.program());
        auto& cached = _machines[&program];
        if (!cached) {
            cached = std::make_unique<ShaderVM>(program.vertexProgram(), program.fragmentProgram());
        }
        std::vector<double> constants(_gpu.constants(ProgramType::Vertex).begin(),
                                      _gpu.constants(ProgramType::Vertex).end());
        cached->setVertexConstants(constants);
        constants.assign(_gpu.constants(ProgramType::Fragment).begin(),
                         _gpu.constants(ProgramType::Fragment).end());
        cached->setFragmentConstants(constants);
        cached->setTexture(0, textureOf(_gpu.texture(0)));
        return *cached;
    }

    // Converts the recorded pixels to the interpreter's form, once per content: the cached copy is
    // compared with the recorded pixels on each call, so a texture uploaded again is converted
    // again. That replaces the cache entry and ends the pointer handed out before, which is why
    // machine() asks anew for each draw.
    const ShaderVMTexture* textureOf(platform::GpuTexture* texture) {
        if (!texture) return nullptr;
        auto& recorded = static_cast<RecordingGpu::Texture&>(*texture);
        const std::vector<uint32_t>& pixels = recorded.level(0);
        auto& cached = _textures[texture];
        if (!cached || cached->pixels != pixels) {
            ShaderVMTexture::Level level{texture->width(), texture->height(), {}};
            // A texture only ever cleared (the field's white one) reads opaque white.
            level.pixels.assign(static_cast<std::size_t>(texture->width() * texture->height() * 4), 0xff);
            // For example 0x80FF4020 is stored as the bytes 20, 40, FF, 80.
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // 0xAARRGGBB into B, G, R, A.
                for (int32_t b = 0; b < 4; ++b)
                    level.pixels[4 * i + b] = static_cast<uint8_t>(pixels[i] >> (8 * b));
            }
            cached = std::make_unique<CachedTexture>(
                CachedTexture{pixels, ShaderVMTexture(ShaderVMTexture::PixelOrder::BGRA, {level})});
        }
        return &cached->texture;
    }

    // Collects one vertex's attributes from the bound buffers, runs the vertex program on them and
    // maps the result to stage pixels.
    Vertex vertex(const ShaderVM& vm, uint16_t index) const {
        ShaderVM::Registers attributes{};
        for (int32_t slot = 0; slot < 8; ++slot) {
            const RecordingGpu::VertexSlot& bound = _gpu.vertexSlot(slot);
            if (!bound.buffer) continue;
            const auto& buffer = static_cast<RecordingGpu::VertexBuffer&>(*bound.buffer);
            // Offsets count 32-bit values, not bytes: with 9 values per vertex and an offset of 3,
            // the attribute of vertex 2 starts at 21.
            const std::size_t start =
                static_cast<std::size_t>(index * buffer.data32PerVertex() + bound.bufferOffset);
            // Components that the format does not supply keep these defaults, so a two-value
            // position arrives as (x, y, 0, 1). The format's numeric value serves as its number of
            // components.
            attributes[slot] = {0, 0, 0, 1};
            for (int32_t c = 0; c < static_cast<int32_t>(bound.format); ++c)
                attributes[slot][c] = buffer.data().at(start + c);
        }
        const ShaderVM::VertexOutput out = vm.runVertex(attributes);
        // Clip space runs from -1 to 1 with y up, the stage from the top left with y down: on 360
        // x 640, (0, 0) becomes (180, 320) and (-1, 1) becomes (0, 0). A w of 0 is taken as 1 to
        // keep the division defined.
        const double w = out.position[3] != 0 ? out.position[3] : 1;
        return {(out.position[0] / w + 1) / 2 * _width, (1 - out.position[1] / w) / 2 * _height,
                out.varyings};
    }

    // A circle is drawn as the square around its ring: a triangle of a live circle has all three
    // corners on that square's corners, sqrt(2) radii from its centre.
    bool onLiveRing(const std::array<Vertex, 3>& corners) const {
        // With a radius of 40 each corner has to lie 56.6 pixels from the centre, give or take
        // half a pixel. All three must fit the same ring; corners fitting different rings do not
        // count.
        for (const LiveRing& ring : _live) {
            const bool all = std::all_of(corners.begin(), corners.end(), [&](const Vertex& v) {
                const double d = std::hypot(v.x - ring.x, v.y - ring.y);
                return std::abs(d - std::sqrt(2.0) * ring.radius) < 0.5;
            });
            if (all) return true;
        }
        return false;
    }

    // Judged by width alone: on a 360-pixel wide screen, a triangle more than 324 pixels wide.
    bool coversScreen(const std::array<Vertex, 3>& corners) const {
        const auto [lowX, highX] = std::minmax({corners[0].x, corners[1].x, corners[2].x});
        return highX - lowX > 0.9 * _width;
    }

    // Samples at cell centres, as far as 64 pixels beyond the screen so that what leaves it shows.
    void fill(Part part, const ShaderVM& vm, const std::array<Vertex, 3>& c, bool additive) {
        // Twice the signed area. Its sign depends on the winding and cancels out in the weights
        // below, so both windings are filled. A triangle without area has no inside and would
        // divide by zero.
        const double area = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
        if (std::abs(area) < 1e-12) return;
        const auto [lowX, highX] = std::minmax({c[0].x, c[1].x, c[2].x});
        const auto [lowY, highY] = std::minmax({c[0].y, c[1].y, c[2].y});
        // The limit of 32 cells is the 64 pixels: a left edge at -200 gives column -100 and is
        // raised to -32. This also bounds the work for very large triangles.
        const int32_t fromColumn = std::max<int32_t>(static_cast<int32_t>(std::floor(lowX / CELL)), -32);
        const int32_t toColumn =
            std::min<int32_t>(static_cast<int32_t>(std::ceil(highX / CELL)), _columns + 32);
        const int32_t fromRow = std::max<int32_t>(static_cast<int32_t>(std::floor(lowY / CELL)), -32);
        const int32_t toRow = std::min<int32_t>(static_cast<int32_t>(std::ceil(highY / CELL)), _rows + 32);
        for (int32_t row = fromRow; row <= toRow; ++row) {
            for (int32_t column = fromColumn; column <= toColumn; ++column) {
                const double px = (column + 0.5) * CELL;
                const double py = (row + 0.5) * CELL;
                // Barycentric weights: how much each corner counts at the sample, adding up to 1.
                // A negative one puts the sample outside. Samples exactly on a shared edge belong
                // to both triangles, which changes nothing, as lighting a cell twice is the same
                // as once.
                const double w0 = ((c[1].x - px) * (c[2].y - py) - (c[2].x - px) * (c[1].y - py)) / area;
                const double w1 = ((c[2].x - px) * (c[0].y - py) - (c[0].x - px) * (c[2].y - py)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                ShaderVM::Registers varyings{};
                // The blend is linear in screen space, without perspective correction, so it gives
                // a GPU's values only where the three corners have the same w, as in flat drawing.
                for (std::size_t r = 0; r < varyings.size(); ++r) {
                    for (std::size_t k = 0; k < 4; ++k) {
                        varyings[r][k] =
                            w0 * c[0].varyings[r][k] + w1 * c[1].varyings[r][k] + w2 * c[2].varyings[r][k];
                    }
                }
                const ShaderVM::FragmentOutput out = vm.runFragment(varyings);
                if (out.killed) continue;
                // Additive draws add their colour unscaled, others in proportion to alpha: a
                // channel of 0.5 at alpha 0.1 adds 0.05 and leaves the cell dark, while additively
                // it lights it. Glyph edges and faint glows drop out this way.
                const double weight = additive ? 1 : out.color[3];
                if (std::max({out.color[0], out.color[1], out.color[2]}) * weight < LIT) continue;
                light(part, column, row, px, py);
            }
        }
    }

    // The box grows before the bounds are checked, so that a part leaving the screen shows in its
    // box although the mask has no cell for it. Column 10 is sampled at x = 21 and widens the box
    // to 20 to 22.
    void light(Part part, int32_t column, int32_t row, double px, double py) {
        Box& box = _boxes[part];
        box.left = std::min(box.left, px - CELL / 2.0);
        box.right = std::max(box.right, px + CELL / 2.0);
        box.top = std::min(box.top, py - CELL / 2.0);
        box.bottom = std::max(box.bottom, py + CELL / 2.0);
        if (column < 0 || row < 0 || column >= _columns || row >= _rows) return;
        _masks[part][static_cast<std::size_t>(row * _columns + column)] = 1;
    }

    struct CachedTexture {
        std::vector<uint32_t> pixels;
        ShaderVMTexture texture;
    };

    RecordingGpu& _gpu;
    int32_t _width;
    int32_t _height;
    int32_t _columns;
    int32_t _rows;
    bool _watching = false;
    bool _statusDone = false;
    bool _fieldShown = false;
    std::vector<LiveRing> _live;
    std::array<std::vector<uint8_t>, PART_COUNT> _masks;
    std::array<Box, PART_COUNT> _boxes;
    // Keyed by address, so the programs have to stay alive while this object is in use: a new one
    // at an old address would be given the old machine.
    std::map<const void*, std::unique_ptr<ShaderVM>> _machines;
    std::map<const void*, std::unique_ptr<CachedTexture>> _textures;
};

struct Shape {
    int32_t width;
    int32_t height;
    // A notch, rounded corners or a home indicator; what is read or touched stays inside them.
    platform::StageInsets insets{};
};

class LayoutTest : public testing::TestWithParam<std::tuple<Shape, std::string>> {
protected:
    // The harness owns the GPU; the factory keeps a plain pointer to it on the way, which has to
    // be set by the time DrawnParts is made at the end.
    LayoutTest() {
        const auto& [shape, language] = GetParam();
        GameHarness::Options options;
        options.withSize(shape.width, shape.height).withServices(platform::SimulatedServices::Android);
        options.language = language;
        options.withGpuFactory([this] {
            auto gpu = std::make_unique<RecordingGpu>();
            gpu->setKeepCalls(false);
            _gpu = gpu.get();
            return std::unique_ptr<platform::Gpu>(std::move(gpu));
        });
        _harness = std::make_unique<GameHarness>(options);
        // Delivered before the first frame, in which the game is made, so the game finds the
        // insets in place from the start.
        _harness->stage().deliverSafeInsets(shape.insets);
        _harness->runFrames(1);
        _parts = std::make_unique<DrawnParts>(*_gpu, shape.width, shape.height);
    }

    Game& game() { return _harness->game(); }

    // The live circles as they stand now; none once the time is up.
    std::vector<LiveRing> liveRings() {
        std::vector<LiveRing> rings;
        if (game().time() <= 0) return rings;
        const auto& [shape, language] = GetParam();
        for (int32_t i = Game::FIRST_LIVE; i < Game::FIRST_FADING; ++i) {
            const PushPoint& circle = game().pushpoints()[i];
            const auto at = GameHarness::stagePoint(circle.x, circle.y, shape.width, shape.height);
            // A circle shown at part of its size gets a smaller ring: a point size of 80 at
            // animSize 0.5 gives a radius of 20.
            rings.push_back({at[0], at[1], game().pointSize() / 2 * circle.animSize});
        }
        return rings;
    }

    // Draws one frame under watch and checks it.
    void check(const std::string& state) {
        // The rings are taken before the frame runs but compared with what it draws, so a circle
        // whose corners shift by more than onLiveRing()'s half pixel within that frame goes
        // uncounted.
        _parts->watch(liveRings());
        _harness->runFrames(1);
        _parts->stop();
        expectApart(state);
        expectOnScreen(state);
        for (int32_t part = 0; part < PART_COUNT; ++part) {
            const Box& box = _parts->box(static_cast<Part>(part));
            // The test's last step requires a count above 0 for each part. Without it, a part that
            // was no longer recognised would pass as never meeting anything.
            if (box.left <= box.right) ++_seen[part];
        }
        // Setting this environment variable prints the boxes of each checked frame; a part that
        // was not drawn shows infinities.
        if (std::getenv("LAYOUT_DEBUG")) {
            std::cerr << state;
            for (int32_t part = 0; part < PART_COUNT; ++part) {
                const Box& box = _parts->box(static_cast<Part>(part));
                std::cerr << " | " << PART_NAMES[part] << " " << box.left << "," << box.top << "-"
                          << box.right << "," << box.bottom;
            }
            std::cerr << "\n";
        }
    }
    // Checks every `every`th of `frames` frames.
    void checkWhileRunning(const std::string& state, int32_t frames, int32_t every) {
        for (int32_t f = 0; f < frames; ++f) {
            if (f % every == every - 1) {
                check(state);
            } else {
                _harness->runFrames(1);
            }
        }
    }

    void expectApart(const std::string& state) {
        for (const auto& pair : APART) {
            // Named copies: clang 14 cannot capture structured bindings.
            const Part a = pair[0];
            const Part b = pair[1];
            const auto both = [&](int32_t column, int32_t row) {
                return _parts->at(a, column, row) && _parts->at(b, column, row);
            };
            for (int32_t row = 0; row < _parts->rows(); ++row) {
                for (int32_t column = 0; column < _parts->columns(); ++column) {
                    // A meeting needs two shared cells side by side or one above the other. A
                    // single shared cell is within the tolerance, and so are two that touch only
                    // diagonally.
                    if (!both(column, row) || !(both(column + 1, row) || both(column, row + 1))) continue;
                    ADD_FAILURE() << state << ": the " << PART_NAMES[a] << " meets the " << PART_NAMES[b]
                                  << " at (" << column * CELL << ", " << row * CELL << ")";
                    // Ends the whole comparison, not just this pair, so a frame reports one
                    // meeting at most.
                    return;
                }
            }
        }
    }

    void expectOnScreen(const std::string& state) {
        const auto& [shape, language] = GetParam();
        for (Part part : ON_SCREEN) {
            const Box& box = _parts->box(part);
            if (box.left > box.right) continue;
            const platform::StageInsets& inside = shape.insets;
            // An inset of 47 lets a part begin at 45; without insets the limits are the screen's
            // edges.
            EXPECT_GE(box.left, inside.left - TOLERANCE) << state << ": " << PART_NAMES[part];
            EXPECT_GE(box.top, inside.top - TOLERANCE) << state << ": " << PART_NAMES[part];
            EXPECT_LE(box.right, shape.width - inside.right + TOLERANCE) << state << ": " << PART_NAMES[part];
            EXPECT_LE(box.bottom, shape.height - inside.bottom + TOLERANCE)
                << state << ": " << PART_NAMES[part];
        }
    }

    // Node positions have their origin at the screen's centre with y up and name the lower left
    // corner. On 360 x 640, a node of 100 x 40 at (-50, -100) is tapped at (180, 400).
    void tapNode(const QuadElement& node) {
        const auto& [shape, language] = GetParam();
        _harness->tap({shape.width / 2.0 + node.gx() + node.scaledWidth() / 2,
                       shape.height / 2.0 - node.gy() - node.scaledHeight() / 2});
    }

    // Scores until the score is `score`, `framesBetween` frames apart.
    void scoreTo(int32_t score, int32_t framesBetween) {
        const int32_t wanted = score - game().score();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(_harness->scorePoints(wanted, framesBetween), wanted);
    }

    // Members are destroyed in reverse order, so _parts takes its observer off the GPU before the
    // harness goes. It has to stay declared after _harness.
    std::unique_ptr<GameHarness> _harness;
    RecordingGpu* _gpu = nullptr;
    std::unique_ptr<DrawnParts> _parts;
    // In how many checked frames each part was drawn.
    std::array<int32_t, PART_COUNT> _seen{};
};

// One session walks through the states in the order a player meets them, as each state is reached
// from the one before.
TEST_P(LayoutTest, NothingMeetsAndNothingLeavesTheScreenInAnyState) {
    checkWhileRunning("waiting", 60, 30);
    scoreTo(5, 20);
    checkWhileRunning("running", 60, 30);
    scoreTo(9, 10);
    // No frames in between, so that the flash set off by the tenth point is still strong when it
    // is checked.
    scoreTo(10, 0);
    ASSERT_GT(game().flashFactor(), 0.5);
    check("time bonus");
    check("time bonus");
    // A step of 30 frames of 33 ms takes about a second, so the loop ends with roughly 8 to 9
    // seconds left. The 60 frames checked next use about 2 of them, and the game is still running
    // throughout.
    while (game().time() > 9000) {
        _harness->runFrames(30);
        if (game().score() < 14) scoreTo(game().score() + 1, 0);
    }
    checkWhileRunning("last ten seconds", 60, 30);
    ASSERT_TRUE(_harness->runUntilGameOver());
    check("game over");
    checkWhileRunning("game over with global scores", 200, 100);
    // Shows that the scores came in during the frames just run; otherwise that state would have
    // been judged without its longest text.
    ASSERT_NE(game().getGlobalScores().find('\n'), std::string::npos) << "the global scores have not arrived";
    ASSERT_FALSE(game().isRatePanelVisible());

    const auto& [shape, language] = GetParam();
    _harness->tap({shape.width / 2.0, shape.height / 2.0});
    ASSERT_GT(game().time(), 0) << "no new game";
    // The first game, scored up to 14, brought no rate panel; this one with 21 points has to.
    scoreTo(21, 0);
    ASSERT_TRUE(_harness->runUntilGameOver());
    ASSERT_TRUE(game().isRatePanelVisible());
    checkWhileRunning("rate panel", 200, 100);
    tapNode(game().screens().rate().button(1));
    ASSERT_FALSE(game().isRatePanelVisible());

    _harness->press(GameHarness::Button::Credits);
    ASSERT_TRUE(game().isMediaPanelVisible());
    checkWhileRunning("credits", 40, 20);
    // Every part was there to be judged.
    for (int32_t part = 0; part < PART_COUNT; ++part) EXPECT_GT(_seen[part], 0) << PART_NAMES[part];
}

// GoogleTest allows only letters, digits and underscores in these names and wants each one unique.
// 390 x 844 occurs with and without insets, so the name says which: 390x844_inset_de.
std::string caseName(const testing::TestParamInfo<LayoutTest::ParamType>& info) {
    const auto& [shape, language] = info.param;
    const bool inset = shape.insets != platform::StageInsets{};
    return std::to_string(shape.width) + "x" + std::to_string(shape.height) + (inset ? "_inset_" : "_") +
           language;
}

// 11 shapes in 5 languages make 55 sessions.
INSTANTIATE_TEST_SUITE_P(EveryShapeAndLanguage, LayoutTest,
                         testing::Combine(testing::Values(Shape{360, 640}, Shape{390, 844}, Shape{412, 915},
                                                          Shape{360, 800}, Shape{768, 1024}, Shape{820, 1180},
                                                          Shape{1280, 800}, Shape{844, 390}, Shape{720, 1280},
                                                          Shape{390, 844, {47, 0, 34, 0}},
                                                          Shape{844, 390, {0, 47, 21, 47}}),
                                          testing::Values("en", "de", "es", "pt", "fr")),
                         caseName);

} // namespace
