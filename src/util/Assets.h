#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The files of assets/ that the build embeds into the binary (cmake/EmbedAssets.cmake), found by
// their path under assets/, such as "font/dejavu-sans.fnt". The bytes live as long as the program.
// Defined by the generated source of the target that embeds them.
class Assets {
public:
    static std::optional<std::span<const std::uint8_t>> find(std::string_view path);

    // The same file read as text.
    static std::optional<std::string_view> findText(std::string_view path);
};
