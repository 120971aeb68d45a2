/*
 * Glides stored colours toward the mode's palette one frame at a time and mixes the live circles'
 * colour from two of them.
 */
#include "game/playfield/FieldColors.h"

#include <algorithm>

#include "game/ColorTable.h"

void FieldColors::updateColors(const ColorTable& target, double time) {
    // With 4000 ms left this gives 0.6; with 10000 ms or more it is 0.
    const double warning = std::max(0.0, (WARNING_MILLISECONDS - time) / WARNING_MILLISECONDS);
    _activeTarget.mix(warning, target.circleWarn, target.circleActive);
    _colInActive.lerp(target.circleBackground, SMOOTHING);
    _colTouched.lerp(target.circleTouched, SMOOTHING);
    _colActive.lerp(_activeTarget, SMOOTHING);
    _colBackground.lerp(target.background, SMOOTHING);
}

V3& FieldColors::liveColor(double activeState, V3& into) const {
    return into.mix(activeState, _colTouched, _colActive);
}
