#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace platform {

// The whole text read as a decimal integer within [low, high]; none for anything else (a sign
// where Integer has none, trailing characters, a value out of range).
template <class Integer>
std::optional<Integer> wholeNumber(std::string_view text, Integer low, Integer high) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

} // namespace platform
