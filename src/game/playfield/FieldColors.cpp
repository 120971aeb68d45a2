#include "game/playfield/FieldColors.h"

#include <algorithm>

void FieldColors::updateColors(const V3& background, const V3& circleBackground, const V3& circleActive,
                               const V3& circleWarn, const V3& circleTouched, double time) {
    const double warning = std::max(0.0, (WARNING_MILLISECONDS - time) / WARNING_MILLISECONDS);
    _activeTarget.mix(warning, circleWarn, circleActive);
    _colInActive.lerp(circleBackground, SMOOTHING);
    _colTouched.lerp(circleTouched, SMOOTHING);
    _colActive.lerp(_activeTarget, SMOOTHING);
    _colBackground.lerp(background, SMOOTHING);
}

V3& FieldColors::liveColor(double activeState, V3& into) const {
    return into.mix(activeState, _colTouched, _colActive);
}
