#pragma once

#include <algorithm>

#include "game/PortraitArea.h"

// The sizes the interface is laid out with, from the screen it is placed on. A landscape stage is
// laid out as its centred portrait area, so that nothing lands off screen.
struct ScreenLayout {
    // The portrait area's width and the stage's height, in pixels.
    double width;
    double height;

    static ScreenLayout of(double stageWidth, double stageHeight)
    {
        return {PortraitArea::width(stageWidth, stageHeight), stageHeight};
    }

    // Distance between the centres of the bar's buttons.
    double buttonSpacing() const { return std::min(800.0, width) / 5; }
    // Scale of the status text and every panel text.
    double textScale() const { return std::min(1.0, width / 1200); }
    // Scale of the mode title, not capped.
    double titleScale() const { return width / 800; }

    bool operator==(const ScreenLayout&) const = default;
};
