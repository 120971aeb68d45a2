#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AdExtension.h"
#include "platform/Clock.h"
#include "platform/DebugOverlay.h"
#include "platform/DeviceFacts.h"
#include "platform/GameCenterExtension.h"
#include "platform/Platform.h"
#include "platform/PlayGamesExtension.h"
#include "platform/Stage.h"
#include "platform/gpu/GpuFactory.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/host/HostOptions.h"
#include "platform/sim/SimulatedGameService.h"

namespace platform {

class SimulatedAds;

// What every host shares: the stage, the GPU layer, the debug overlays, the device facts, the
// ad extension and the two game-service extensions, put together from the host options, and the platform that
// the engine gets. The host supplies the services that differ (clock, store, sound, links, GPU contexts) and
// calls betweenEvents() whenever no event is being delivered.
class HostCore {
public:
    struct Services {
        DebugOutput& debugOutput;
        const Clock& clock;
        KeyValueStore& store;
        Sound& sound;
        Links& links;
    };
    struct Device {
        std::string languageCode; // the device's; the language option overrides it
        std::string desktopName;  // the platform's name when no other platform is simulated
        uint64_t randomSeed;      // used when the seed option is not given
    };

    HostCore(const HostOptions& options, const Services& services, const Device& device,
             GpuFactory gpuFactory);
    ~HostCore();

    Platform& platform() { return _platform; }
    Stage& stage() { return _stage; }
    const Stage& stage() const { return _stage; }
    // The simulated ad service when the ads option asked for it.
    const SimulatedAds* simulatedAds() const { return _simulatedAds; }
    // The simulated game service when the services option asked for one.
    SimulatedGameService* simulatedGameService() { return _simulatedGameService; }

    // Delivers what waits: a GPU context the engine asked for (also after a device loss: a
    // replacement for a disposed one), due ad events and due game-service answers.
    void betweenEvents();

private:
    SimulatedGameService::Context serviceContext(const Services& services);
    bool contextWanted() const;
    void provideContext();

    DebugOutput& _debugOutput;
    GpuFactory _gpuFactory;
    bool _gpuUnavailable = false;
    Stage _stage;
    GpuLayer _gpuLayer;
    DebugOverlay _debugOverlay;
    DeviceFacts _device;
    std::unique_ptr<AdExtension> _ads;
    SimulatedAds* _simulatedAds = nullptr;
    std::unique_ptr<PlayGamesExtension> _playGames;
    std::unique_ptr<GameCenterExtension> _gameCenter;
    SimulatedGameService* _simulatedGameService = nullptr;
    Platform _platform;
};

} // namespace platform
