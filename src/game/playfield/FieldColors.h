#pragma once

#include "orvik/math/V3.h"

#include <cstdint>

class ColorTable;
class PushPoint;

// The play field's colours, each gliding toward the current mode's colour by a fixed share per
// frame. They start from the values below when the game object is made and are never reset: a
// restart or a change of mode only gives them a new target.
class FieldColors {
public:
    // The share of the distance to the target covered in one frame, whatever the frame time.
    static constexpr double SMOOTHING = 0.05;
    // The live circles turn toward the warning colour over the last ten seconds.
    static constexpr double WARNING_MILLISECONDS = 10000;

    // One smoothing step toward the mode's colours; time is the remaining time in milliseconds.
    void updateColors(const ColorTable& target, double time);

    // The colour of a live circle (and of the strip's end at it) for its eased touch state:
    // active when free, touched when held.
    V3& liveColor(double activeState, V3& into) const;
    // The tint of circle i of the list.
    V3& circleTint(int32_t i, const PushPoint& point, V3& into) const;

    const V3& colTouched() const { return _colTouched; }
    const V3& colActive() const { return _colActive; }
    const V3& colInActive() const { return _colInActive; }
    const V3& colBackground() const { return _colBackground; }

private:
    V3 _colTouched{0.75, 2.5, 0.3};
    V3 _colActive{2.5, 2, 1};
    V3 _colInActive{0.5, 0.5, 1};
    V3 _colBackground{0, 0, 0};
    V3 _activeTarget;
};
