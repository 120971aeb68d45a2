#pragma once

#include "platform/GameCenterController.h"

namespace platform {

// The iOS game service (Game Center). Where none exists, isSupported() is false and no
// controller can be made.
class GameCenterExtension {
public:
    virtual ~GameCenterExtension() = default;

    virtual bool isSupported() const = 0;
    // The service's one controller, made at the first call and the same at every later one;
    // the extension owns it. Only when supported.
    virtual GameCenterController& controller() = 0;
};

} // namespace platform
