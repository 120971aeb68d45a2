/*
 * Copies the first level of an embedded container into a bitmap, pixel by pixel, and throws when
 * the path is not embedded, so tests can examine baked images as ARGB values.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/gpu/TextureContainer.h"
#include "util/Assets.h"

// Level 0 of an embedded texture container, the image the build baked it from, as a bitmap.
inline platform::Bitmap bakedImage(std::string_view path) {
    const auto bytes = Assets::find(path);
    if (!bytes) {
        throw std::runtime_error("not embedded: " + std::string(path));
    }
    const platform::TextureContainer container(*bytes);
    const platform::TextureContainer::Level& level = container.levels().front();
    platform::Bitmap image(level.width, level.height, true, 0);
    const auto pixels = image.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* bgra = level.data.data() + 4 * i;
        // Bytes 10 20 30 FF (hex) become 0xFF302010; widening to uint32_t first keeps the shift by
        // 24 out of int's sign bit.
        pixels[i] = uint32_t{bgra[3]} << 24 | uint32_t{bgra[2]} << 16 | uint32_t{bgra[1]} << 8 | bgra[0];
    }
    return image;
}
