#pragma once

#include "IconPainter.h"
#include "LightCanvas.h"
#include "Raster.h"

#include <string>
#include <vector>

// A look at the images as the game puts them together: the play field of each mode with
// background, live, held and fading circles, the strips and the buttons, on a 720 × 1280
// screen; beside them a sheet of every image alone, at its own size and at the game's.
class PreviewSheet {
public:
    static constexpr int32_t SCREEN_WIDTH = 720;
    static constexpr int32_t SCREEN_HEIGHT = 1280;

    PreviewSheet(std::vector<IconPainter::Image> icons, IconPainter::Image face, Raster circle,
                 Raster connection);

    void write(const std::string& path) const;

private:
    struct Mode {
        LightCanvas::Rgb background;
        LightCanvas::Rgb circleBackground;
        LightCanvas::Rgb circleActive;
        LightCanvas::Rgb circleTouched;
    };

    void drawPlayField(LightCanvas& canvas, int32_t left, const Mode& mode) const;
    void drawButtons(LightCanvas& canvas, int32_t left) const;
    void drawSheet(LightCanvas& canvas, int32_t left) const;
    const Raster& icon(const std::string& file) const;

    std::vector<IconPainter::Image> _icons;
    IconPainter::Image _face;
    Raster _circle;
    Raster _connection;
};
