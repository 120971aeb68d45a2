#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A shape on the debug canvas, in stage pixels. Lines use width and both points; circles
// use the first point as centre and radius.
struct DebugShape {
    enum class Kind { Line, FilledCircle };
    Kind kind = Kind::Line;
    uint32_t rgb = 0; // 0xRRGGBB
    double alpha = 1;
    double width = 0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double radius = 0;
};

// The vector-drawing overlay above the GPU image: lines and filled circles, kept as a list of
// shapes that the GPU backend draws over each presented frame until the canvas is cleared.
// Clearing keeps the list's storage, so drawing every frame allocates nothing once warmed up.
class DebugCanvas {
public:
    void drawLine(uint32_t rgb, double width, double x1, double y1, double x2, double y2);
    void drawFilledCircle(uint32_t rgb, double alpha, double radius, double x, double y);
    // Removes every shape but the pinned ones.
    void clear() { _shapes.resize(_pinned); }

    // Shapes that stay through clear(), below the others: what the host itself shows above
    // the image (the simulated ad banner's placeholder). Replaces the shapes pinned before.
    void pin(std::span<const DebugShape> shapes);

    const std::vector<DebugShape>& shapes() const { return _shapes; }

    // Shown only once put on the stage.
    bool onStage() const { return _onStage; }
    void putOnStage() { _onStage = true; }

private:
    std::vector<DebugShape> _shapes;
    std::size_t _pinned = 0;
    bool _onStage = false;
};

} // namespace platform
