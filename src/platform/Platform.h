#pragma once

#include "platform/AdExtension.h"
#include "platform/DebugOutput.h"
#include "platform/DebugOverlay.h"
#include "platform/DeviceFacts.h"
#include "platform/GameCenterExtension.h"
#include "platform/KeyValueStore.h"
#include "platform/Links.h"
#include "platform/PlayGamesExtension.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/gpu/GpuLayer.h"

namespace platform {

// Everything the host offers the engine and the game, handed over once at start-up. The host
// owns all of it for the whole run. Bitmaps are decoded with BitmapDecoder, which needs no host.
struct Platform {
    Stage& stage;
    GpuLayer& gpuLayer;
    DebugOverlay& debugOverlay;
    DebugOutput& debugOutput;
    KeyValueStore& store;
    Sound& sound;
    Links& links;
    DeviceFacts& device;
    AdExtension& ads;
    PlayGamesExtension& playGames;
    GameCenterExtension& gameCenter;
};

} // namespace platform
