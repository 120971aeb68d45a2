#include "game/PushPoint.h"

#include <algorithm>
#include <cmath>

PushPoint& PushPoint::step(double dt, double targetSize, double targetActiveState) {
    const double diff = targetSize - animSize;
    animVel = animVel * std::pow(0.5, dt * 0.01) + diff * 0.2;
    animSize = std::max(0.0, animSize + animVel * animSpeed * dt * 0.025);
    activeState = (activeState - targetActiveState) * std::pow(0.995, dt) + targetActiveState;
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
