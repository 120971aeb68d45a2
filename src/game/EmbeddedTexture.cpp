/*
 * Looks up the path among the embedded assets and uploads the bytes found to the texture through a
 * reader.
 */
#include "game/EmbeddedTexture.h"

#include <stdexcept>
#include <string>

#include "orvik/resources/ByteReader.h"
#include "util/Assets.h"

void EmbeddedTexture::upload(CTXTexture& texture, std::string_view path) {
    const auto bytes = Assets::find(path);
    if (!bytes) {
        throw std::runtime_error("embedded texture missing: " + std::string(path));
    }
    ByteReader reader(*bytes);
    texture.uploadCompressed(reader, true);
}
