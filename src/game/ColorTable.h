#pragma once

#include "orvik/math/V3.h"

#include <cstdint>

// The five colours of a difficulty mode (x red, y green, z blue); multipliers that may exceed 1.
class ColorTable {
public:
    V3 background;
    // Background and fading circles.
    V3 circleBackground;
    // Live circles while the time runs out.
    V3 circleWarn;
    V3 circleActive;
    // Held circles.
    V3 circleTouched;

    // The colours of mode 0 Easy, 1 Normal or 2 Hard; any other index gets Easy's.
    static ColorTable ofMode(int32_t mode);
};
