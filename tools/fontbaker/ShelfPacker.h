#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Packs rectangles onto a page in shelves, tallest first.
class ShelfPacker {
public:
    struct Rect {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    // The rectangles of the given sizes placed, in the order given, at least `spacing` apart from
    // each other and from the page's edges; empty ones stay at the origin. Nothing when they do
    // not all fit.
    static std::optional<std::vector<Rect>> pack(const std::vector<Rect>& sizes, int32_t pageWidth,
                                                 int32_t pageHeight, int32_t spacing);
};
