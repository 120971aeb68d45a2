/*
 * Places rectangles left to right on shelves, opening a new shelf below when a row is full, in one
 * pass without going back to earlier gaps.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <numeric>

std::optional<std::vector<ShelfPacker::Rect>> ShelfPacker::pack(const std::vector<Rect>& sizes,
                                                                int32_t pageWidth, int32_t pageHeight,
                                                                int32_t spacing) {
    // Sorts indices rather than rectangles, so the result keeps the caller's order; the stable
    // sort makes equal heights come out the same on each run.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
    std::vector<Rect> placed(sizes);
    int32_t x = spacing;
    int32_t shelfTop = spacing;
    int32_t shelfHeight = 0;
    for (const std::size_t index : order) {
        Rect& rect = placed[index];
        if (rect.width == 0 || rect.height == 0) {
            continue;
        }
        // With page width 256, spacing 4 and rectangles 60 wide, x runs 4, 68, 132; at 196 the sum
        // is 260, so the fourth starts a new shelf.
        if (x + rect.width + spacing > pageWidth) {
            x = spacing;
            shelfTop += shelfHeight + spacing;
            shelfHeight = 0;
        }
        // The width is tested again because a rectangle wider than the page does not fit on a
        // fresh shelf either.
        if (x + rect.width + spacing > pageWidth || shelfTop + rect.height + spacing > pageHeight) {
            return std::nullopt;
        }
        rect.x = x;
        rect.y = shelfTop;
        x += rect.width + spacing;
        shelfHeight = std::max(shelfHeight, rect.height);
    }
    return placed;
}
