/*
 * Paints one wide picture of four panels, each a screen in size: three play fields with buttons,
 * one per colour mode, then a sheet of the single images. write makes the canvas and gives each
 * drawing method the left edge of its panel, which that method adds to all its x positions. The
 * play field is laid out around the panel's centre with y up and converted by toPixels, while
 * buttons and sheet are placed directly in pixels with y down. All drawing adds light to the same
 * canvas, which is saved last.
 */
#include "PreviewSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <stdexcept>

namespace {

using Rgb = LightCanvas::Rgb;
using Point = Shape::Point;

constexpr double W = PreviewSheet::SCREEN_WIDTH;
constexpr double H = PreviewSheet::SCREEN_HEIGHT;
// The diameter of a circle of size 1: 0.2 * 720 = 144 pixels, so its radius is 72.
constexpr double POINT_SIZE = 0.2 * W;
constexpr Rgb BUTTON_TINT{1.5, 1.5, 1};
constexpr Rgb PRESSED_TINT{30, 18.5, 5};
constexpr Rgb FACE_TINT{1.4, 1.4, 1};
// One panel for each entry of modes in write, plus the sheet; it sets the canvas width, so it has
// to grow with them.
constexpr int32_t PANELS = 4;

// The centre is in play-field pixels, y up; size is a multiple of POINT_SIZE.
struct Circle {
    Point at;
    double size = 1;
};

// Play-field coordinates (origin at the centre, y up) to pixels of the panel.
Point toPixels(int32_t left, Point p) { return {left + W / 2 + p.x, H / 2 - p.y}; }

// The strip of one edge as the game computes it, for circles of the given sizes.
void drawEdge(LightCanvas& canvas, const Raster& image, int32_t left, const Circle& a, Rgb ca,
              const Circle& b, Rgb cb) {
    // The centres must differ, as the direction is divided by their distance. (dx, dy) points from
    // b to a, hence the minus for s and the plus for e.
    const double length = std::hypot(a.at.x - b.at.x, a.at.y - b.at.y);
    const double dx = (a.at.x - b.at.x) / length;
    const double dy = (a.at.y - b.at.y) / length;
    // Each end lies half a radius from its circle's centre, for example 36 pixels at size 1, so
    // the strip starts inside the ring.
    const Point s{a.at.x - dx * POINT_SIZE / 4 * a.size, a.at.y - dy * POINT_SIZE / 4 * a.size};
    const Point e{b.at.x + dx * POINT_SIZE / 4 * b.size, b.at.y + dy * POINT_SIZE / 4 * b.size};
    // The longer the strip, the thinner and dimmer it gets, since hw also scales the tint. Between
    // the two lower live circles, length is 547.2 and l is 547.2 - 144 + 86.4 = 489.6; hw is then
    // 0.65 * 35.3, about 22.9, and the tint factor about 3.4. Once l is below 240, the cap of half
    // a POINT_SIZE holds.
    const double l = length - (a.size + b.size) * POINT_SIZE / 2 + 0.6 * POINT_SIZE;
    const double hw = 0.65 * std::min(POINT_SIZE / 2, (W / 6) * POINT_SIZE / l);
    canvas.addStrip(image, toPixels(left, s), toPixels(left, e), hw, ca * (0.15 * hw), cb * (0.15 * hw));
}

} // namespace

// The sheet owns its images, so the caller's need not outlive it.
PreviewSheet::PreviewSheet(std::vector<IconPainter::Image> icons, IconPainter::Image face, Raster circle,
                           Raster connection)
    : _icons(std::move(icons)), _face(std::move(face)), _circle(std::move(circle)),
      _connection(std::move(connection)) {}

// Finds an icon by its exact file name, so the names in drawButtons must match those the icons
// were made with; an unknown one throws. The reference points into _icons and lives as long as the
// sheet.
const Raster& PreviewSheet::icon(const std::string& file) const {
    const auto found = std::find_if(_icons.begin(), _icons.end(),
                                    [&](const IconPainter::Image& i) { return i.file == file; });
    if (found == _icons.end()) {
        throw std::logic_error("no icon " + file);
    }
    return found->alpha;
}

void PreviewSheet::write(const std::string& path) const {
    constexpr std::array<Mode, 3> modes{{
        {{0, 0, 0.02}, {0.5, 0.75, 1.3}, {2.5, 2, 1}, {0.75, 2.5, 0.3}},
        {{0.1, 0.1, 0.02}, {1, 1, 0.3}, {3.5, 2, 1}, {0.75, 2.5, 0.3}},
        {{0.2, 0.02, 0.02}, {1.5, 0.75, 0.3}, {4.5, 1, 1}, {0.75, 2.5, 0.3}},
    }};
    LightCanvas canvas(PANELS * SCREEN_WIDTH, SCREEN_HEIGHT, {});
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const auto left = static_cast<int32_t>(m) * SCREEN_WIDTH;
        drawPlayField(canvas, left, modes[m]);
        drawButtons(canvas, left);
    }
    drawSheet(canvas, 3 * SCREEN_WIDTH);
    canvas.writePng(path);
}

// Background, 36 background circles, three fading ones, the live three (the top one held) and
// their strips, with the game's sizes and tints.
void PreviewSheet::drawPlayField(LightCanvas& canvas, int32_t left, const Mode& mode) const {
    canvas.addRect(left, 0, SCREEN_WIDTH, SCREEN_HEIGHT, mode.background);
    // A new engine with a fixed seed on each call gives every mode the same circle positions, so
    // the panels differ only in colour.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-0.5, 0.5);
    // Centres stay half a POINT_SIZE from the panel's sides, and the sizes below stay under 1, so
    // no background circle spills into the next panel.
    const double side = std::min(W, H) - POINT_SIZE;
    constexpr int32_t count = 42;
    for (int32_t i = 0; i < count - 6; ++i) {
        const Point at{unit(random) * side, unit(random) * side};
        // Later circles are larger and brighter: i = 0 has size 0.25 and no light, i = 18 has size
        // 0.53 and a quarter of the tint.
        const double size = static_cast<double>(i) / count * 0.65 + 0.25;
        canvas.addRing(_circle, toPixels(left, at), POINT_SIZE / 2 * size,
                       mode.circleBackground * (0.5 * i / (count - 6)));
    }
    for (const auto& [at, size] :
         {Circle{{-150, -330}, 1.3}, Circle{{170, -420}, 1.6}, Circle{{60, 380}, 1.9}}) {
        // The light falls as the circle grows: size 1.3 gets 0.7 of the tint, size 1.9 only 0.1.
        canvas.addRing(_circle, toPixels(left, at), POINT_SIZE / 2 * size,
                       mode.circleBackground * (2 - size));
    }
    const std::array<Circle, 3> live{{{{0, 1.7 * POINT_SIZE}, 1.5},
                                      {{1.9 * POINT_SIZE, -0.6 * POINT_SIZE}, 1},
                                      {{-1.9 * POINT_SIZE, -0.6 * POINT_SIZE}, 1}}};
    // Matched to live by index; the strips below take their end colours from here too.
    const std::array<Rgb, 3> tints{mode.circleTouched, mode.circleActive, mode.circleActive};
    for (std::size_t i = 0; i < live.size(); ++i) {
        canvas.addRing(_circle, toPixels(left, live[i].at), POINT_SIZE / 2 * live[i].size, tints[i]);
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        // The remainder closes the triangle: 0 to 1, 1 to 2, 2 to 0.
        const std::size_t j = (i + 1) % live.size();
        drawEdge(canvas, _connection, left, live[i], tints[i], live[j], tints[j]);
    }
}

// The bar along the top, the selector's arrows and the rate panel's three faces.
void PreviewSheet::drawButtons(LightCanvas& canvas, int32_t left) const {
    // Five cells of 144 pixels, with the icon capped at 80 and centred in its cell; i - 2 puts the
    // middle one on the panel's centre line.
    const double bw = std::min(800.0, W) / 5;
    const double size = std::min(bw, 80.0);
    const std::array<const char*, 5> bar{"icon-followme.png", "icon-sound.png", "icon-pause.png",
                                         "icon-leaderboard.png", "icon-achievement.png"};
    for (std::size_t i = 0; i < bar.size(); ++i) {
        const double x = (static_cast<double>(i) - 2) * bw;
        canvas.addButton(icon(bar[i]), left + W / 2 + x - size / 2, 0, size, size, BUTTON_TINT, false);
    }
    // The final 40 is half the arrow's 80 pixels, turning a centre into a top edge.
    const double selectorY = H / 2 + H / 6 + 8 - 40;
    canvas.addButton(icon("icon-prev.png"), left + W / 2 - W / 3 - 40, selectorY, 80, 80, BUTTON_TINT, false);
    canvas.addButton(icon("icon-next.png"), left + W / 2 + W / 3 - 40, selectorY, 80, 80, BUTTON_TINT, false);
    // The offsets equal the face's width, so the three faces touch without overlapping.
    for (const double x : {-130.0, 0.0, 130.0}) {
        canvas.addButton(_face.alpha, left + W / 2 + x - 65, H / 2 + 420, 130, 100, FACE_TINT, true);
    }
}

// Every image at its own size as plain white light, then each icon at the game's 80 pixels in
// its rest tint and in the flash of a press, and the face stretched to 130 × 100.
void PreviewSheet::drawSheet(LightCanvas& canvas, int32_t left) const {
    constexpr Rgb white{1, 1, 1};
    double x = left + 16;
    double y = 16;
    const auto nextTile = [&] {
        x += 144;
        // A tile ending exactly at the panel's edge still fits (592 + 128 = 720), which makes five
        // to a row.
        if (x + 128 > left + W) {
            x = left + 16;
            y += 144;
        }
    };
    for (const IconPainter::Image& image : _icons) {
        canvas.addButton(image.alpha, x, y, 128, 128, white, false);
        nextTile();
    }
    canvas.addButton(_face.alpha, x, y, 128, 128, white, true);
    y += 160;
    // Five columns end at 480, left of the face at 500. Two rows take 176 pixels, so the pressed
    // copies fit 200 below; a third row would run into them.
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        const double ix = left + 16 + static_cast<double>(i % 5) * 96;
        const double iy = y + static_cast<double>(i / 5) * 96;
        canvas.addButton(_icons[i].alpha, ix, iy, 80, 80, BUTTON_TINT, false);
        canvas.addButton(_icons[i].alpha, ix, iy + 200, 80, 80, PRESSED_TINT, false);
    }
    canvas.addButton(_face.alpha, left + 500, y, 130, 100, FACE_TINT, true);
    canvas.addButton(_face.alpha, left + 500, y + 200, 130, 100, PRESSED_TINT, true);
    y += 420;
    // Drawn as a plain rectangle, so the whole square image shows, including the middle that
    // addRing leaves out.
    canvas.addButton(_circle, left + 16, y, 256, 256, white, false);
    canvas.addButton(_connection, left + 300, y, 256, 64, white, false);
    // Twenty times the light makes the strip's faint halo visible.
    canvas.addButton(_connection, left + 300, y + 96, 256, 64, white * 20, false);
}
