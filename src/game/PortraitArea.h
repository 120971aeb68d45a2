#pragma once

#include <algorithm>
#include <cmath>

// The game is laid out for a portrait screen: the score history stands w/2 above the centre and
// the status text below it, which is on screen only while the screen is clearly taller than wide.
// On a landscape or near-square stage (a tablet held sideways) the interface is placed by the
// same rules on a centred area at most three quarters as wide as the stage is tall; on every
// portrait phone and tablet that area is the whole width.
struct PortraitArea {
    // The width the layout rules use in place of the stage width, in pixels.
    static double width(double stageWidth, double stageHeight)
    {
        return std::min(stageWidth, std::floor(stageHeight * 3 / 4));
    }
};
