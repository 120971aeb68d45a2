#pragma once

#include "Raster.h"
#include "Shape.h"

#include <string>
#include <vector>

// The game's button images: white symbols whose alpha is their light, for the tints the game
// multiplies them with under additive blending. Each is painted on a square of DESIGN units.
class IconPainter {
public:
    static constexpr int32_t ICON_SIZE = 128;
    static constexpr double DESIGN = 128;

    struct Image {
        std::string file;
        Raster alpha;
    };

    // The ten icons, which the game draws as premultiplied: their light is their alpha.
    static std::vector<Image> icons();
    // The text-button face, which the game draws without undoing the premultiplication, so
    // that its light comes out as alpha squared; the stored alpha is the square root of the
    // light it should give.
    static Image buttonFace();

private:
    static Shape followMe();
    static Shape sound();
    static Shape soundOff();
    static Shape pause();
    static Shape play();
    static Shape leaderboard();
    static Shape achievement();
    static Shape next();
    static Shape prev();
    static Shape gPlus();
    // The symbol at full alpha with a faint halo around it, as if it glowed.
    static Raster glowing(const Shape& symbol);
    static Shape speaker();
};
