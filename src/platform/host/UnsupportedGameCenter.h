#pragma once

#include "platform/GameCenterExtension.h"
#include "platform/PlatformError.h"

namespace platform {

// UnsupportedGameCenter implements the iOS game-service extension (platform/GameCenterExtension.h)
// where no such service exists: it reports itself unsupported and has no controller to give.
// Dependencies: none.
class UnsupportedGameCenter final : public GameCenterExtension {
public:
    bool isSupported() const override { return false; }
    GameCenterController& controller() override { throw PlatformError("Game Center is not supported here"); }
};

} // namespace platform
