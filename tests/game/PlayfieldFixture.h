#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "platform/Bitmap.h"
#include "platform/headless/RecordingGpu.h"

// The engine on a recording GPU and a stage of the given size, for the play field's parts.
class PlayfieldFixture : public testing::Test {
protected:
    explicit PlayfieldFixture(int32_t width = 720, int32_t height = 1280)
        : host(TestHost::optionsOfSize(width, height)) {
        CTX::resetForTests();
        CTX::init(host.platform());
        host.provideGpu();
    }
    ~PlayfieldFixture() override { CTX::resetForTests(); }

    platform::RecordingGpu& gpu() { return static_cast<platform::RecordingGpu&>(*CTX::gpuContext()); }
    // Loses the current context and takes up its replacement.
    platform::RecordingGpu& replaceContext() {
        gpu().loseDevice();
        return host.provideGpu();
    }
    // A small opaque image standing in for the circle and connection images.
    static platform::Bitmap image() { return platform::Bitmap(8, 8, true, 0xFF808080u); }

    TestHost host;
};
