#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Root of the errors the platform layer raises on bad input or misuse; the message says what.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A GPU call with arguments outside what the GPU interface allows.
class GpuError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

} // namespace platform
