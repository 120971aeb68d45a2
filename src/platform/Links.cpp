/*
 * Checks the form of a link by its length, scheme and characters, without looking at where it
 * leads.
 */
#include "platform/Links.h"

#include <algorithm>

namespace platform {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSchemeCharacter(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

} // namespace

bool Links::isWellFormed(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (url.size() > 2048 || colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) {
        return false;
    }
    const std::string_view scheme = url.substr(0, colon);
    if (!isLetter(scheme[0]) || !std::all_of(scheme.begin(), scheme.end(), isSchemeCharacter)) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

} // namespace platform
