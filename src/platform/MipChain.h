#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"

namespace platform {

// An image and its mip levels, each drawn smoothed at half the size of the one before, down to
// 1 × 1 pixel: what a texture uploads at run time and what the build bakes into the game's
// texture containers, so that both hold the same pixels. The level images are kept and reused by
// the next build of the same size and transparency.
class MipChain {
public:
    // Level 0 becomes a copy of source; with halves, levels 1 and on follow down to 1 × 1.
    void build(const Bitmap& source, bool halves);

    // The number of levels of the last build; 0 before any.
    std::size_t size() const { return _size; }
    const Bitmap& level(std::size_t index) const { return *_images[index]; }

private:
    static const BitmapTransform HALF;

    // Transparent black at the level's size; the one of the last build when its size and
    // transparency fit.
    Bitmap& scratchImage(std::size_t level, const Bitmap& source);

    std::vector<std::unique_ptr<Bitmap>> _images;
    std::size_t _size = 0;
};

} // namespace platform
