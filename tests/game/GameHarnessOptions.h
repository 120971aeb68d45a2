#pragma once

#include "platform/gpu/GpuFactory.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/host/HostOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the harness starts the application with.
struct GameHarnessOptions {
    int32_t width = 540;
    int32_t height = 960;
    // Where the store lives; none: a temporary folder of the host's own.
    std::optional<std::filesystem::path> dataFolder;
    std::string script;
    bool simulatedAds = false;
    platform::SimulatedPlatform platform = platform::SimulatedPlatform::Desktop;
    platform::SimulatedServices services = platform::SimulatedServices::Off;
    platform::SimulatedServiceFailures serviceFailures;
    std::string language = "en";
    // The clock's step per frame; none: one frame at the stage's frame rate.
    std::optional<int32_t> tickMilliseconds;
    // The GPU contexts the host makes.
    platform::GpuFactory gpuFactory = platform::RecordingGpu::withoutCallText;

    GameHarnessOptions& withScript(std::string text) {
        script = std::move(text);
        return *this;
    }
    GameHarnessOptions& withSize(int32_t w, int32_t h) {
        width = w;
        height = h;
        return *this;
    }
    GameHarnessOptions& withTick(int32_t milliseconds) {
        tickMilliseconds = milliseconds;
        return *this;
    }
    // A simulated game service, on the platform it belongs to.
    GameHarnessOptions& withServices(::platform::SimulatedServices simulated,
                                     ::platform::SimulatedServiceFailures failures = {}) {
        services = simulated;
        serviceFailures = failures;
        platform = simulated == ::platform::SimulatedServices::Ios ? ::platform::SimulatedPlatform::Ios
                                                                   : ::platform::SimulatedPlatform::Android;
        return *this;
    }
    GameHarnessOptions& withGpuFactory(platform::GpuFactory factory) {
        gpuFactory = std::move(factory);
        return *this;
    }
    GameHarnessOptions& withDataFolder(const std::filesystem::path& folder) {
        dataFolder = folder;
        return *this;
    }

    // The headless host's options for all of the above but the script and the GPU.
    platform::HostOptions hostOptions() const {
        platform::HostOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.dataFolder = dataFolder;
        options.simulatedAds = simulatedAds;
        options.platform = platform;
        options.services = services;
        options.serviceFailures = serviceFailures;
        options.language = language;
        options.tickMilliseconds = tickMilliseconds;
        // The tests end games with the T key.
        options.developerKeys = true;
        return options;
    }
};
