#pragma once

#include <stdexcept>

// A misuse of the game-services facade; the message says what.
class GamingAPILayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
