#pragma once

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Links.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/UnsupportedAds.h"
#include "platform/headless/RecordingGpu.h"

#include <memory>
#include <string>
#include <vector>

// A platform assembled for the engine and shell tests: the real stage and GPU layer, recording GPU
// contexts, debug lines kept in memory and a clock that only moves when the test says so. The
// store, sound and links are not used by the engine context or the shell and do nothing.
class TestPlatform {
public:
    class LinesOutput final : public platform::DebugOutput {
    public:
        void writeLine(std::string_view line) override { lines.emplace_back(line); }
        std::vector<std::string> lines;
    };
    class ManualClock final : public platform::Clock {
    public:
        int64_t millisecondsSinceStart() const override { return now; }
        double wallClockMilliseconds() const override { return 0; }
        int64_t now = 0;
    };
    class NoStore final : public platform::KeyValueStore {
    public:
        platform::StoreValue& open(const std::string&) override { return value; }
        bool flush(const std::string&) override { return false; }
        platform::StoreValue value;
    };
    class NoSound final : public platform::Sound {
    public:
        platform::SoundClip load(std::span<const uint8_t>) override { return {}; }
        void play(platform::SoundClip) override {}
        bool mixWithOtherAudio() const override { return false; }
        void setMixWithOtherAudio(bool) override {}
    };
    class NoLinks final : public platform::Links {
    public:
        void open(const std::string&) override {}
    };

    explicit TestPlatform(platform::AdExtension& ads = unsupportedAds())
        : platform{stage, gpuLayer, debugOverlay, debugOutput, store, sound, links, device, ads} {}

    // A new GPU context, delivered as the host does after a request or a device loss.
    platform::RecordingGpu& provideGpu() {
        auto gpu = std::make_unique<platform::RecordingGpu>();
        platform::RecordingGpu& made = *gpu;
        gpuLayer.provideContext(std::move(gpu));
        stage.deliver(gpuLayer.contextCreated);
        return made;
    }
    // One frame tick, `ms` after the previous one.
    void tick(int64_t ms = 20) {
        clock.now += ms;
        stage.deliverFrame();
    }

    LinesOutput debugOutput;
    platform::Stage stage{debugOutput, 400, 300};
    platform::GpuLayer gpuLayer;
    platform::DebugOverlay debugOverlay;
    ManualClock clock;
    platform::DeviceFacts device{"en", "Linux test", clock, 1};
    NoStore store;
    NoSound sound;
    NoLinks links;
    platform::Platform platform;

private:
    static platform::AdExtension& unsupportedAds() {
        static platform::UnsupportedAds ads;
        return ads;
    }
};
