/*
 * Decides by length and an ASCII-only character test whether a text can name a store; accented
 * letters and dots fail.
 */
#include "platform/KeyValueStore.h"

#include <algorithm>

namespace platform {

bool KeyValueStore::isValidName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace platform
