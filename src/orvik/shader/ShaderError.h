#pragma once

#include <stdexcept>
#include <string>

// Raised while writing shader bytecode or shader constants; carries the fixed message text.
class ShaderError : public std::runtime_error {
public:
    explicit ShaderError(const std::string& message) : std::runtime_error(message) {}
};
