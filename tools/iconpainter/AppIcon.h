#pragma once

#include "Raster.h"

#include <cstdint>
#include <string>

// The home-screen icon of the browser game: Easy's three live circles, joined by their glowing
// strips, on Easy's background, painted with the game's own circle and strip images. A maskable
// icon keeps the circles inside the central circle of 40 % of its side that every mask leaves.
class AppIcon {
public:
    AppIcon(const Raster& circle, const Raster& connection);

    void write(const std::string& path, int32_t size, bool maskable) const;

private:
    const Raster& _circle;
    const Raster& _connection;
};
