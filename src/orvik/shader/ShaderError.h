#pragma once

#include "orvik/OrvikError.h"

#include <string>

// Raised while writing shader bytecode or shader constants; carries the fixed message text.
class ShaderError : public OrvikError {
public:
    explicit ShaderError(const std::string& message) : OrvikError(message) {}
};
