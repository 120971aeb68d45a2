#pragma once

#include "platform/PlayMoments.h"

namespace platform {

// The page's answers to the moments of play: the Screen Wake Lock held from a game's first
// point to its end (taken again when the page is shown again), a short vibration on a point,
// and at game over the page's share button, which hands the score to Web Share. Each only where
// the browser has it: without Web Share no button is shown.
// Dependencies: Emscripten (EM_JS), the page's #share button.
class WebPlayMoments {
public:
    explicit WebPlayMoments(PlayMoments& moments);
};

} // namespace platform
