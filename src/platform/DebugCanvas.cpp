/*
 * Appends shapes to one list whose first _pinned entries survive clear(), so drawing order is list
 * order.
 */
#include "platform/DebugCanvas.h"

namespace platform {

void DebugCanvas::drawLine(uint32_t rgb, double width, double x1, double y1, double x2, double y2) {
    _shapes.push_back(DebugShape{DebugShape::Kind::Line, rgb & 0xFFFFFF, 1, width, x1, y1, x2, y2, 0});
}

void DebugCanvas::drawFilledCircle(uint32_t rgb, double alpha, double radius, double x, double y) {
    _shapes.push_back(
        DebugShape{DebugShape::Kind::FilledCircle, rgb & 0xFFFFFF, alpha, 0, x, y, x, y, radius});
}

void DebugCanvas::pin(std::span<const DebugShape> shapes) {
    // Drops the old pinned shapes while _pinned still holds their count; the new ones must go in
    // front, because clear() truncates from the end.
    _shapes.erase(_shapes.begin(), _shapes.begin() + static_cast<std::ptrdiff_t>(_pinned));
    _shapes.insert(_shapes.begin(), shapes.begin(), shapes.end());
    _pinned = shapes.size();
}

} // namespace platform
