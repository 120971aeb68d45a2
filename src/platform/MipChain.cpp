/*
 * Builds an image's chain of halved copies, drawing each level from the one before and reusing
 * bitmaps of earlier builds where size and transparency match.
 */
#include "platform/MipChain.h"

#include <algorithm>

namespace platform {

const BitmapTransform MipChain::HALF = BitmapTransform::scale(0.5, 0.5);

void MipChain::build(const Bitmap& source, bool halves) {
    Bitmap& base = scratchImage(0, source);
    std::copy(source.pixels().begin(), source.pixels().end(), base.pixels().begin());
    _size = 1;
    if (!halves) {
        return;
    }
    const Bitmap* previous = &base;
    // Runs until both sides are 1, so 8 × 2 gives 4 × 1, 2 × 1 and 1 × 1.
    while (previous->width() > 1 || previous->height() > 1) {
        // This may grow _images, but previous stays valid because the vector holds pointers and
        // the bitmaps do not move.
        Bitmap& next = scratchImage(_size, source);
        next.draw(*previous, HALF, true);
        previous = &next;
        ++_size;
    }
}

Bitmap& MipChain::scratchImage(std::size_t level, const Bitmap& source) {
    const int32_t w = std::max(1, source.width() >> level);
    const int32_t h = std::max(1, source.height() >> level);
    if (_images.size() <= level) {
        _images.resize(level + 1);
    }
    auto& image = _images[level];
    if (image && image->width() == w && image->height() == h &&
        image->transparent() == source.transparent()) {
        image->fill(0);
    } else {
        if (image) {
            image->dispose();
        }
        image = std::make_unique<Bitmap>(w, h, source.transparent(), 0);
    }
    return *image;
}

} // namespace platform
