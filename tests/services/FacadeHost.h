#pragma once

#include <memory>

#include "FakeServices.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "services/GamingAPILayer.h"

// What every test of the facade stands on: the facade reset while this lives (from its
// construction, so that mappings and handlers added before start() stay), a headless host on the
// recording GPU, and the facade initialised on the host's platform or on it with the fake game
// services.
class FacadeHost {
public:
    FacadeHost() { GamingAPILayer::resetForTests(); }
    FacadeHost(const FacadeHost&) = delete;
    FacadeHost& operator=(const FacadeHost&) = delete;
    ~FacadeHost() { GamingAPILayer::resetForTests(); }

    // A headless host on the options (headless is implied); the facade is not initialised yet.
    platform::HeadlessHost& start(platform::HostOptions options) {
        options.headless = true;
        host = std::make_unique<platform::HeadlessHost>(options, platform::InputScript{}, output, [] {
            return std::make_unique<platform::RecordingGpu>();
        });
        return *host;
    }
    void initFacade() { GamingAPILayer::init(host->platform()); }
    // The facade reaches the two fakes instead of the host's game services.
    void initFacadeOnFakes() {
        const platform::Platform& p = host->platform();
        _facadePlatform = std::make_unique<platform::Platform>(
            platform::Platform{p.stage, p.gpuLayer, p.debugOverlay, p.debugOutput, p.store, p.sound, p.links,
                               p.device, p.ads, playGames, gameCenter});
        GamingAPILayer::init(*_facadePlatform);
    }

    static platform::HostOptions on(platform::SimulatedPlatform simulated) {
        platform::HostOptions options;
        options.platform = simulated;
        return options;
    }

    platform::RecordingDebugOutput output;
    FakePlayGames playGames;
    FakeGameCenter gameCenter;
    std::unique_ptr<platform::HeadlessHost> host;

private:
    std::unique_ptr<platform::Platform> _facadePlatform;
};
