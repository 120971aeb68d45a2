#include "platform/host/HostCore.h"

#include <exception>

#include "platform/Echoed.h"
#include "platform/host/DataFolder.h"
#include "platform/host/UnsupportedAds.h"
#include "platform/host/UnsupportedGameCenter.h"
#include "platform/host/UnsupportedPlayGames.h"
#include "platform/sim/SimulatedAds.h"
#include "platform/sim/SimulatedGameCenter.h"
#include "platform/sim/SimulatedPlayGames.h"

namespace platform {
namespace {

// The result is not null in either case, which the constructor relies on when it dereferences it
// for the platform.
std::unique_ptr<AdExtension> makeAds(const HostOptions& options, const HostCore::Services& services,
                                     DebugCanvas& canvas) {
    if (options.simulatedAds) {
        return std::make_unique<SimulatedAds>(services.clock, services.debugOutput, canvas);
    }
    return std::make_unique<UnsupportedAds>();
}

// The function arguments reveal none of the three types, so the caller has to name them.
template <class Simulated, class Unsupported, class Extension>
std::unique_ptr<Extension> makeGameService(bool simulated, const SimulatedGameService::Context& context,
                                           const SimulatedServiceFailures& failures) {
    if (simulated) {
        return std::make_unique<Simulated>(context, failures);
    }
    return std::make_unique<Unsupported>();
}

// A data folder the store cannot save in is said once, at start, and the game plays on: the
// store keeps its values in memory and writes them at the first save that succeeds.
void checkDataFolder(const HostOptions& options, DebugOutput& debugOutput) {
    if (!options.dataFolder) {
        return;
    }
    if (const std::optional<std::string> problem = DataFolder::problem(*options.dataFolder)) {
        debugOutput.writeLine("--data " + echoed(options.dataFolder->string()) + ": " + *problem +
                              "; the game plays on without saving");
    }
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here, and
// that order matters: the stage comes before the service contexts that use it, the debug overlay
// before the ads that draw on its canvas, and the platform last because it is built from the
// others.
HostCore::HostCore(const HostOptions& options, const Services& services, const Device& device,
                   GpuFactory gpuFactory)
    : _debugOutput(services.debugOutput), _gpuFactory(std::move(gpuFactory)),
      _stage(services.debugOutput, options.width, options.height),
      _device(options.language.value_or(device.languageCode), options.platformVersion(device.desktopName),
              services.clock, options.seed.value_or(device.randomSeed), options.developerKeys),
      _ads(makeAds(options, services, _debugOverlay.canvas)),
      _simulatedAds(dynamic_cast<SimulatedAds*>(_ads.get())),
      _playGames(makeGameService<SimulatedPlayGames, UnsupportedPlayGames, PlayGamesExtension>(
          options.services == SimulatedServices::Android, serviceContext(services), options.serviceFailures)),
      _gameCenter(makeGameService<SimulatedGameCenter, UnsupportedGameCenter, GameCenterExtension>(
          options.services == SimulatedServices::Ios, serviceContext(services), options.serviceFailures)),
      _platform{_stage,         _gpuLayer,      _debugOverlay,  services.debugOutput,
                services.store, services.sound, services.links, _device,
                *_ads,          *_playGames,    *_gameCenter} {
    checkDataFolder(options, services.debugOutput);
    // The services option holds one value, so at most one of these two casts succeeds. With
    // services off both fail, the pointer stays null and betweenEvents() skips the game service.
    if (auto* playGames = dynamic_cast<SimulatedPlayGames*>(_playGames.get())) {
        _simulatedGameService = &playGames->service();
    }
    if (auto* gameCenter = dynamic_cast<SimulatedGameCenter*>(_gameCenter.get())) {
        _simulatedGameService = &gameCenter->service();
    }
}

HostCore::~HostCore() = default;

// Uses _stage, so the constructor may call this only for members declared after it.
SimulatedGameService::Context HostCore::serviceContext(const Services& services) {
    return SimulatedGameService::Context{_stage, services.clock, services.debugOutput, services.store};
}

// Two cases ask for a context: the layer has a request pending, or the context it holds has been
// disposed. Once _gpuUnavailable is set the answer stays false, which keeps a failing factory from
// being called and logged again on later calls.
bool HostCore::contextWanted() const {
    if (_gpuUnavailable) {
        return false;
    }
    return _gpuLayer.contextPending() || (_gpuLayer.context() && _gpuLayer.context()->disposed());
}

// A factory that fails is a failure of the platform: written down, and the frames go on.
void HostCore::provideContext() {
    std::unique_ptr<Gpu> context;
    std::string why;
    try {
        context = _gpuFactory();
    } catch (const std::exception& e) {
        why = std::string(" (") + e.what() + ")";
    }
    // A factory can fail by throwing or by returning null. Both arrive here, and only the
    // exception adds a reason to the message.
    if (!context) {
        _gpuUnavailable = true;
        _debugOutput.writeLine("no GPU context can be made" + why + "; frames run without one");
        return;
    }
    // The layer takes the context before the event goes out, so that a listener already finds it
    // there.
    _gpuLayer.provideContext(std::move(context));
    _stage.deliver(_gpuLayer.contextCreated);
}

void HostCore::betweenEvents() {
    if (contextWanted()) {
        provideContext();
    }
    if (_simulatedAds) {
        _simulatedAds->deliverDue(_stage);
    }
    if (_simulatedGameService) {
        _simulatedGameService->deliverDue();
    }
}

} // namespace platform
