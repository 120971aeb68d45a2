#include "game/playfield/FieldColors.h"

#include "game/PushPoint.h"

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

// Live circles turn from the active to the touched colour as they are held; background ones
// grow brighter toward the front of the list; the ones just scored fade as they swell.
V3& FieldColors::circleTint(int32_t i, const PushPoint& point, V3& into) const {
    if (i >= PushPoint::FIRST_FADING) return into.setV(_colInActive).scale(2 - point.animSize);
    if (i >= PushPoint::FIRST_LIVE) return liveColor(point.activeState, into);
    return into.setV(_colInActive).scale(0.5 * i / PushPoint::FIRST_LIVE);
}
