#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "orvik/resources/CTXTexture.h"
#include "platform/Bitmap.h"

// The textures of the play field, made once per run and shared by every game object: the square
// render target the field is drawn into at reduced resolution, a white texture for untextured
// drawing, and the circle and connection images. After a lost GPU context the render target and
// the white texture are made and cleared again.
class FieldTextures {
public:
    // The textures made by the first call, for the screen width then and from the embedded
    // images at the two asset paths; later calls share them and the render target keeps its size.
    static FieldTextures& shared(int32_t screenWidth, std::string_view circlePath,
                                 std::string_view connectionPath);
    // Drops the shared textures, for tests; call it while their GPU context is still alive.
    static void resetForTests();

    // The side of the render target: the power of two at or above half the screen width.
    static int32_t targetSize(int32_t screenWidth);

    // The images are uploaded with mipmaps and released.
    FieldTextures(int32_t screenWidth, platform::Bitmap& circle, platform::Bitmap& connection);

    CTXTexture texTarget;
    CTXTexture texWhite;
    CTXTexture texCircle;
    CTXTexture texConnection;

private:
    static constexpr int32_t WHITE_SIZE = 4;
    static std::unique_ptr<FieldTextures> _shared;

    static void clearTo(CTXTexture& texture, double grey);
};
