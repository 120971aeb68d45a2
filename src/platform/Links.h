#pragma once

#include <string>
#include <string_view>

namespace platform {

// Opens links in the system's browser or store application; nothing comes back.
class Links {
public:
    virtual ~Links() = default;
    virtual void open(const std::string& url) = 0;

    // A link a backend may hand to the system: a scheme (a letter, then letters, digits, '+',
    // '-' or '.') and ':', then at least one character, no blanks or control characters, at
    // most 2048 characters. Backends refuse others with a debug line.
    static bool isWellFormed(std::string_view url);
};

} // namespace platform
