#pragma once

#include "Raster.h"
#include "Shape.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture of light that images are added to, as the game adds them under blending one, one
// (or source alpha, one for the buttons); colours above 1 saturate when it is written out.
// Pixel coordinates, y down.
class LightCanvas {
public:
    struct Rgb {
        double r = 0;
        double g = 0;
        double b = 0;
        Rgb operator*(double k) const { return {r * k, g * k, b * k}; }
        Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    };

    LightCanvas(int32_t width, int32_t height, Rgb background);

    void addRect(int32_t left, int32_t top, int32_t width, int32_t height, Rgb light);
    // The circle image tinted on the game's ring mesh: a disc of the given radius without its
    // inner 0.3, the image's centre on the ring's.
    void addRing(const Raster& image, Shape::Point centre, double radius, Rgb tint);
    // The strip image from s to e, halfWidth to each side, its colour going from cs to ce.
    void addStrip(const Raster& image, Shape::Point s, Shape::Point e, double halfWidth, Rgb cs, Rgb ce);
    // A button image stretched over the rectangle; its light is alpha, or alpha squared for the
    // face that the game draws without undoing the premultiplication.
    void addButton(const Raster& alpha, double left, double top, double width, double height, Rgb tint,
                   bool squared);

    void writePng(const std::string& path) const;

private:
    void add(int32_t x, int32_t y, Rgb light);

    int32_t _width;
    int32_t _height;
    std::vector<Rgb> _pixels;
};
