#pragma once

#include "Shape.h"

#include <cstdint>
#include <functional>
#include <vector>

// A one-channel image of reals, rows from the top: coverage, alpha or light. Pixel (x, y)
// covers the square from (x, y) to (x + 1, y + 1) in pixel coordinates.
class Raster {
public:
    // Samples per pixel along each axis when painting: 144 coverage levels.
    static constexpr int32_t SUBSAMPLES = 12;

    Raster(int32_t width, int32_t height);

    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    double at(int32_t x, int32_t y) const { return _values[index(x, y)]; }
    double& at(int32_t x, int32_t y) { return _values[index(x, y)]; }

    // Each pixel becomes the mean of f over its area; f takes pixel coordinates.
    void sample(const std::function<double(double x, double y)>& f);
    // Paints the shape over the raster at `level`: a pixel that the shape covers by c becomes
    // level·c + old·(1 − c). The shape is drawn in design units, the raster spanning
    // unitsWide × unitsHigh of them.
    void fill(const Shape& shape, double level, double unitsWide, double unitsHigh);
    // A Gaussian blur with the given standard deviation in pixels; beyond the edges is 0.
    Raster blurred(double sigma) const;
    // Bilinear lookup at texture coordinates (u, v) in 0..1, clamped to the edge pixels.
    double bilinear(double u, double v) const;

private:
    std::size_t index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    }

    int32_t _width;
    int32_t _height;
    std::vector<double> _values;
};
