#pragma once

#include "orvik/CTX.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/headless/RecordingLinks.h"
#include "platform/headless/RecordingSound.h"
#include "platform/host/HostCore.h"
#include "platform/host/HostOptions.h"
#include "platform/host/JsonFileStore.h"
#include "platform/host/ManualClock.h"

#include <memory>

// The headless host's parts without its frame loop, for tests that decide themselves when a GPU
// context arrives and when a frame ticks: recording GPU contexts (or those of another factory),
// debug lines kept in memory and a clock that only moves with the ticks. The store is never
// opened by what these tests drive.
class TestHost {
public:
    static platform::HostOptions optionsOfSize(int32_t width, int32_t height) {
        platform::HostOptions options;
        options.width = width;
        options.height = height;
        return options;
    }

    explicit TestHost(
        const platform::HostOptions& options = optionsOfSize(400, 300),
        platform::GpuFactory gpuFactory = [] { return std::make_unique<platform::RecordingGpu>(); })
        : core(options, platform::HostCore::Services{debugOutput, clock, store, sound, links},
               platform::HostCore::Device{"en", "Test", 1}, std::move(gpuFactory)) {}

    // Delivers a GPU context if the engine asked for one or the current one is disposed; Gpu is
    // the kind the factory makes.
    template <class Gpu = platform::RecordingGpu>
    Gpu& provideGpu() {
        core.betweenEvents();
        return static_cast<Gpu&>(*platform().gpuLayer.context());
    }
    // The engine started afresh on this host, with its first GPU context.
    template <class Gpu = platform::RecordingGpu>
    Gpu& startEngine() {
        CTX::resetForTests();
        CTX::init(platform());
        return provideGpu<Gpu>();
    }
    // One frame tick, `ms` after the previous one.
    void tick(int64_t ms = 20) {
        clock.advance(ms);
        stage().deliverFrame();
    }
    platform::Platform& platform() { return core.platform(); }
    platform::Stage& stage() { return core.stage(); }
    platform::DebugOverlay& debugOverlay() { return platform().debugOverlay; }

    platform::RecordingDebugOutput debugOutput;
    platform::ManualClock clock;
    platform::JsonFileStore store{"", debugOutput};
    platform::RecordingSound sound;
    platform::RecordingLinks links{debugOutput};
    platform::HostCore core;
};
