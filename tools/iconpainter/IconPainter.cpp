#include "IconPainter.h"

#include "Path.h"

#include <algorithm>
#include <cmath>

namespace {

// Halo strength and its spread in pixels.
constexpr double HALO = 0.3;
constexpr double HALO_SIGMA = 3;

// The face's proportions: the game stretches it to 130 × 100.
constexpr double FACE_WIDE = 130;
constexpr double FACE_HIGH = 100;

Shape rect(double left, double top, double right, double bottom) {
    return Shape::polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

} // namespace

Raster IconPainter::glowing(const Shape& symbol) {
    Raster coverage(ICON_SIZE, ICON_SIZE);
    coverage.fill(symbol, 1, DESIGN, DESIGN);
    const Raster halo = coverage.blurred(HALO_SIGMA);
    Raster alpha(ICON_SIZE, ICON_SIZE);
    for (int32_t y = 0; y < ICON_SIZE; ++y) {
        for (int32_t x = 0; x < ICON_SIZE; ++x) {
            // Multiplies what each layer leaves dark, so the result cannot pass 1: full coverage
            // stays 1, and outside the symbol a blurred value of 0.5 gives 0.15.
            alpha.at(x, y) = 1 - (1 - coverage.at(x, y)) * (1 - HALO * halo.at(x, y));
        }
    }
    return alpha;
}

std::vector<IconPainter::Image> IconPainter::icons() {
    return {{"icon-followme.png", glowing(followMe())},
            {"icon-sound.png", glowing(sound())},
            {"icon-sound-off.png", glowing(soundOff())},
            {"icon-pause.png", glowing(pause())},
            {"icon-play.png", glowing(play())},
            {"icon-leaderboard.png", glowing(leaderboard())},
            {"icon-achievement.png", glowing(achievement())},
            {"icon-next.png", glowing(next())},
            {"icon-prev.png", glowing(prev())},
            {"icon-gplus.png", glowing(gPlus())}};
}

// A rim of full light round a dim inside that brightens towards the rim, nothing outside (a
// glow there would reach the image's edge once square-rooted); drawn in 130 × 100 units so that
// the stretched face keeps round corners.
IconPainter::Image IconPainter::buttonFace() {
    // Filling maps the 130 × 100 box onto the square image, so the corner radius of 16 becomes
    // about 15.8 pixels across and 20.5 down, which the stretching undoes. The inner edge is 4.5
    // further in and its radius 4.5 smaller, which keeps the rim equally wide round the corners.
    const Shape outer = Shape::roundedRect(6, 6, FACE_WIDE - 6, FACE_HIGH - 6, 16);
    const Shape inner = Shape::roundedRect(10.5, 10.5, FACE_WIDE - 10.5, FACE_HIGH - 10.5, 11.5);
    Raster rim(ICON_SIZE, ICON_SIZE);
    rim.fill(outer - inner, 1, FACE_WIDE, FACE_HIGH);
    Raster inside(ICON_SIZE, ICON_SIZE);
    inside.fill(inner, 1, FACE_WIDE, FACE_HIGH);
    const Raster rimGlow = rim.blurred(4);
    Raster alpha(ICON_SIZE, ICON_SIZE);
    for (int32_t y = 0; y < ICON_SIZE; ++y) {
        for (int32_t x = 0; x < ICON_SIZE; ++x) {
            // The fill runs from 0.10 at the top to about 0.06 at the bottom. Away from the rim at
            // y = 32 the light is 0.09, stored as 0.3, whose square is 0.09 again.
            const double fill = 0.06 + 0.04 * (1 - static_cast<double>(y) / ICON_SIZE);
            const double light = rim.at(x, y) + inside.at(x, y) * (fill + 0.3 * rimGlow.at(x, y));
            alpha.at(x, y) = std::sqrt(std::clamp(light, 0.0, 1.0));
        }
    }
    return {"icon-square.png", alpha};
}

// A small bird in flight, beak to the right: the follow link.
Shape IconPainter::followMe() {
    Path bird({112, 34});
    bird.lineTo({100, 42})
        .curveTo({100, 74}, {78, 98}, {48, 98})
        .curveTo({36, 98}, {26, 94}, {16, 86})
        .curveTo({30, 88}, {40, 84}, {46, 78})
        .curveTo({30, 76}, {20, 66}, {20, 52})
        .curveTo({28, 58}, {36, 60}, {44, 60})
        .curveTo({32, 52}, {26, 40}, {28, 26})
        .curveTo({40, 40}, {56, 50}, {70, 50})
        .curveTo({68, 34}, {78, 24}, {90, 24})
        .curveTo({98, 24}, {104, 28}, {108, 32});
    return Shape::polygon(bird.points());
}

Shape IconPainter::speaker() {
    // The box and the cone overlap from x = 34 to 38, so they join without a seam. Both are
    // centred on y = 64, as are the waves and the cross.
    return Shape::roundedRect(18, 48, 38, 80, 3) |
           Shape::polygon({{34, 50}, {58, 28}, {58, 100}, {34, 78}}, 3);
}

Shape IconPainter::sound() {
    const Shape waves = Shape::arc({60, 64}, 22, 8, -45, 45) | Shape::arc({60, 64}, 38, 8, -45, 45);
    return (speaker() | waves).translated(4, 0);
}

Shape IconPainter::soundOff() {
    const Shape cross = Shape::stroke({{76, 52}, {100, 76}}, 8) | Shape::stroke({{76, 76}, {100, 52}}, 8);
    return (speaker() | cross).translated(3, 0);
}

Shape IconPainter::pause() {
    return Shape::roundedRect(36, 28, 56, 100, 5) | Shape::roundedRect(72, 28, 92, 100, 5);
}

Shape IconPainter::play() { return Shape::polygon({{46, 32}, {46, 96}, {98, 64}}, 6); }

// A podium of three with a star over the winner's block.
Shape IconPainter::leaderboard() {
    const Shape podium = Shape::roundedRect(16, 62, 44, 104, 3) | Shape::roundedRect(50, 44, 78, 104, 3) |
                         Shape::roundedRect(84, 74, 112, 104, 3);
    return (podium | Shape::star({64, 26}, 13, 5.5)).translated(0, 5);
}

// A cup with two handles on a stem and base, a star cut out of the cup.
Shape IconPainter::achievement() {
    Path cupOutline({36, 20});
    cupOutline.lineTo({92, 20})
        .lineTo({92, 38})
        .curveTo({92, 60}, {80, 72}, {64, 72})
        .curveTo({48, 72}, {36, 60}, {36, 38});
    const Shape cup = Shape::polygon(cupOutline.points()) - Shape::star({64, 42}, 11, 4.6);
    const Shape handles = Shape::arc({36, 38}, 14, 7, 90, 270) | Shape::arc({92, 38}, 14, 7, -90, 90);
    const Shape stand = rect(58, 70, 70, 89) | Shape::roundedRect(42, 88, 86, 102, 3);
    return (cup | handles | stand).translated(0, 3);
}

Shape IconPainter::next() { return Shape::stroke({{50, 28}, {82, 64}, {50, 100}}, 14).translated(-2, 0); }

Shape IconPainter::prev() { return next().mirrored(DESIGN / 2); }

// A round "g" and a plus.
Shape IconPainter::gPlus() {
    const Shape bowl = Shape::circle({46, 54}, 21) - Shape::circle({46, 54}, 12);
    const Shape stem = rect(58, 33, 67, 82);
    const Shape tail = Shape::arc({46, 82}, 16.5, 9, 0, 160);
    const Shape plus = Shape::stroke({{80, 54}, {110, 54}}, 9) | Shape::stroke({{95, 39}, {95, 69}}, 9);
    return (bowl | stem | tail | plus).translated(-6, -4);
}
