#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/TestHost.h"
#include "game/playfield/FieldTextures.h"
#include "orvik/CTX.h"
#include "orvik/resources/ByteReader.h"
#include "platform/gpu/TextureContainer.h"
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
    // Field textures whose circle and connection images are a small grey container of 8 x 8
    // pixels with its mip chain, standing in for the game's.
    static void uploadImages(FieldTextures& textures) {
        using platform::TextureContainer;
        std::vector<std::vector<uint8_t>> levels;
        for (std::size_t side = 8; side >= 1; side /= 2) {
            levels.emplace_back(side * side * 4, uint8_t{0x80});
        }
        const std::vector<uint8_t> container =
            TextureContainer::write(TextureContainer::CODE_BGRA, 3, 3, levels);
        for (CTXTexture* texture : {&textures.texCircle, &textures.texConnection}) {
            ByteReader reader(container);
            texture->uploadCompressed(reader);
        }
    }

    TestHost host;
};
