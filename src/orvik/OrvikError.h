#pragma once

#include <stdexcept>

// Root of the engine's errors; each carries a fixed message text that callers may match.
class OrvikError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
