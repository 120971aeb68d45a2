/*
 * Paints shapes into a grid of reals by supersampling, and blurs or looks up the result. Painting
 * goes through a temporary coverage raster, which is then mixed into the stored values; blurring
 * returns a new raster and leaves its source as it was.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

Raster::Raster(int32_t width, int32_t height)
    : _width(width), _height(height),
      _values(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0) {}

void Raster::sample(const std::function<double(double x, double y)>& f) {
    constexpr double step = 1.0 / SUBSAMPLES;
    for (int32_t y = 0; y < _height; ++y) {
        for (int32_t x = 0; x < _width; ++x) {
            double sum = 0;
            for (int32_t sy = 0; sy < SUBSAMPLES; ++sy) {
                for (int32_t sx = 0; sx < SUBSAMPLES; ++sx) {
                    // Samples lie at the centres of a 12 × 12 grid in the pixel, from 1/24 to
                    // 23/24 along each axis.
                    sum += f(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
                }
            }
            at(x, y) = sum / (SUBSAMPLES * SUBSAMPLES);
        }
    }
}

void Raster::fill(const Shape& shape, double level, double unitsWide, double unitsHigh) {
    Raster coverage(_width, _height);
    const double sx = unitsWide / _width;
    const double sy = unitsHigh / _height;
    coverage.sample([&](double x, double y) { return shape.contains({x * sx, y * sy}) ? 1 : 0; });
    for (std::size_t i = 0; i < _values.size(); ++i) {
        // Covering a quarter of a pixel of 0.5 at level 1 gives 0.25 + 0.375 = 0.625. Level 0
        // erases, which lets a later shape cut into an earlier one.
        _values[i] = level * coverage._values[i] + _values[i] * (1 - coverage._values[i]);
    }
}

Raster Raster::blurred(double sigma) const {
    // Three standard deviations each way hold nearly all the weight. Sigma must be above 0, as the
    // weights divide by its square.
    const auto radius = static_cast<int32_t>(std::ceil(3 * sigma));
    std::vector<double> kernel;
    double total = 0;
    for (int32_t k = -radius; k <= radius; ++k) {
        kernel.push_back(std::exp(-0.5 * k * k / (sigma * sigma)));
        total += kernel.back();
    }
    // Scaled to a sum of 1, so that a flat area keeps its value away from the edges.
    for (double& weight : kernel) {
        weight /= total;
    }
    const auto pass = [&](const Raster& source, int32_t dx, int32_t dy) {
        Raster result(_width, _height);
        for (int32_t y = 0; y < _height; ++y) {
            for (int32_t x = 0; x < _width; ++x) {
                double sum = 0;
                for (int32_t k = -radius; k <= radius; ++k) {
                    const int32_t px = x + k * dx;
                    const int32_t py = y + k * dy;
                    if (px >= 0 && py >= 0 && px < _width && py < _height) {
                        sum += kernel[static_cast<std::size_t>(k + radius)] * source.at(px, py);
                    }
                }
                result.at(x, y) = sum;
            }
        }
        return result;
    };
    // A Gaussian separates into a row pass and a column pass: for sigma 2 that is 13 + 13 samples
    // per pixel instead of 169.
    return pass(pass(*this, 1, 0), 0, 1);
}

double Raster::bilinear(double u, double v) const {
    // Pixel centres lie at half coordinates: with width 4, u = 0.5 gives 1.5, midway between
    // pixels 1 and 2. Clamping needs at least one pixel per axis and keeps x from going negative,
    // so the cast below rounds down.
    const double x = std::clamp(u * _width - 0.5, 0.0, _width - 1.0);
    const double y = std::clamp(v * _height - 0.5, 0.0, _height - 1.0);
    const auto x0 = static_cast<int32_t>(x);
    const auto y0 = static_cast<int32_t>(y);
    const int32_t x1 = std::min(x0 + 1, _width - 1);
    const int32_t y1 = std::min(y0 + 1, _height - 1);
    const double fx = x - x0;
    const double fy = y - y0;
    const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
    const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}
