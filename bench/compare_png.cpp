// The largest difference of any channel between two PNGs of one size, and how many pixels
// differ by more than the limit: `bench_compare_png A.png B.png LIMIT`; exits 1 over the limit.

#include "StbImages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s A.png B.png LIMIT\n", argv[0]);
        return 2;
    }
    int widths[2] = {}, heights[2] = {}, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> a(
        stbi_load(argv[1], &widths[0], &heights[0], &channels, 4), stbi_image_free);
    const std::unique_ptr<stbi_uc, void (*)(void*)> b(
        stbi_load(argv[2], &widths[1], &heights[1], &channels, 4), stbi_image_free);
    if (!a || !b || widths[0] != widths[1] || heights[0] != heights[1]) {
        std::fprintf(stderr, "%s and %s are not two PNGs of one size\n", argv[1], argv[2]);
        return 2;
    }
    const int limit = std::atoi(argv[3]);
    int largest = 0;
    long over = 0;
    for (long pixel = 0; pixel < static_cast<long>(widths[0]) * heights[0]; ++pixel) {
        int worst = 0;
        for (long c = pixel * 4; c < pixel * 4 + 3; ++c)
            worst = std::max(worst, std::abs(a.get()[c] - b.get()[c]));
        largest = std::max(largest, worst);
        if (worst > limit) ++over;
    }
    std::printf("largest difference %d of 255, %ld pixels over %d\n", largest, over, limit);
    return over > 0 ? 1 : 0;
}
