#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Signal.h"

namespace platform {

// The moments of play that a host may answer with what its device offers: keeping the screen
// awake while a game runs, a short vibration on a point, offering to share the score. The game
// emits them; a host without such things adds no handler.
struct PlayMoments {
    // The countdown of a game began (its first point).
    Signal<> gameStarted;
    // A point, scored with the sound on (a vibration belongs with the sound).
    Signal<> pointWithSound;
    // The game is over: its score and the name of its mode, in the game's language.
    Signal<int32_t, std::string_view> gameOver;
};

} // namespace platform
