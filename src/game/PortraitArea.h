#pragma once

#include <algorithm>
#include <cmath>

// The history, the countdown bar and the texts are sized for a portrait screen. On a landscape or
// near-square stage (a tablet held sideways) they keep to a centred area at most three quarters
// as wide as the stage is tall; on every portrait phone and tablet that area is the whole width.
// See ScreenLayout for where everything stands.
struct PortraitArea {
    // The width the layout rules use in place of the stage width, in pixels.
    static double width(double stageWidth, double stageHeight) {
        return std::min(stageWidth, std::floor(stageHeight * 3 / 4));
    }
};
