#pragma once

#include <string_view>

#include "orvik/resources/CTXTexture.h"

// Fills a texture from one of the embedded texture containers (util/Assets.h), which the build
// bakes from the game's images with their mip levels (cmake/EmbedAssets.cmake). The bytes live
// as long as the program, so the texture keeps no copy of them for a new GPU context.
class EmbeddedTexture {
public:
    // Throws std::runtime_error when nothing is embedded at the path, and ResourceError (or the
    // GPU's error) when the bytes are not a texture container.
    static void upload(CTXTexture& texture, std::string_view path);
};
