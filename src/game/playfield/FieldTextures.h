#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "orvik/resources/CTXTexture.h"

// The textures of the play field, made once and shared by every game object: the square render
// target the field is drawn into at reduced resolution, a white texture for untextured drawing,
// and the circle and connection images. After a lost GPU context the render target and the white
// texture are made and cleared again.
class FieldTextures {
public:
    // The textures made by the first call, for the screen width then and from the embedded
    // texture containers at the two asset paths (game/EmbeddedTexture.h); later calls share them, and the
    // render target keeps its size. They live while a holder does: the run's one game object holds them for
    // the whole run, and an engine started anew (a test) never meets the textures of a GPU context gone
    // before.
    static std::shared_ptr<FieldTextures> shared(int32_t screenWidth, std::string_view circlePath,
                                                 std::string_view connectionPath);

    // The side of the render target: the power of two at or above half the screen width.
    static int32_t targetSize(int32_t screenWidth);

    // The render target and the white texture; the owner fills the circle and connection images.
    explicit FieldTextures(int32_t screenWidth);

    CTXTexture texTarget;
    CTXTexture texWhite;
    CTXTexture texCircle;
    CTXTexture texConnection;

private:
    static constexpr int32_t WHITE_SIZE = 4;
    static std::weak_ptr<FieldTextures> _shared;

    static void clearTo(CTXTexture& texture, double grey);
};
