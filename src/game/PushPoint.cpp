#include "game/PushPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The two decay factors of a frame time. All 42 circles step with the same dt in a frame: the
// powers are taken once per new dt instead of twice per circle, with the same values.
struct Decay {
    double dt = std::numeric_limits<double>::quiet_NaN();
    double velocity = 1;
    double activeState = 1;
};

const Decay& decayOver(double dt) {
    static Decay decay;
    if (dt != decay.dt) {
        decay = {dt, std::pow(0.5, dt * 0.01), std::pow(0.995, dt)};
    }
    return decay;
}

} // namespace

PushPoint& PushPoint::step(double dt, double targetSize, double targetActiveState) {
    const Decay& decay = decayOver(dt);
    const double diff = targetSize - animSize;
    animVel = animVel * decay.velocity + diff * 0.2;
    animSize = std::max(0.0, animSize + animVel * animSpeed * dt * 0.025);
    activeState = (activeState - targetActiveState) * decay.activeState + targetActiveState;
    if (animSize == 0) animVel = 0;
    return *this;
}

V3& PushPoint::copy(const V3& other) {
    if (const auto* circle = dynamic_cast<const PushPoint*>(&other)) {
        animSize = circle->animSize;
        animSpeed = circle->animSpeed;
        animVel = circle->animVel;
    }
    return V3::copy(other);
}
