#pragma once

#include <cstdint>
#include <string>

#include "platform/PlatformError.h"

namespace platform {

// Argument checks shared by the GPU interface's operations.
inline void requireGpu(bool condition, const char* what) {
    if (!condition) {
        throw GpuError(what);
    }
}

// Out of line: the checks run on every draw and upload, the message is built only on failure.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwOutOfRange(int64_t value, int64_t low, int64_t high,
                                                                   const char* what) {
    throw GpuError(std::string(what) + " out of range: " + std::to_string(value) + " not in [" +
                   std::to_string(low) + ", " + std::to_string(high) + "]");
}

inline void requireInRange(int64_t value, int64_t low, int64_t high, const char* what) {
    if (value < low || value > high) [[unlikely]] {
        throwOutOfRange(value, low, high, what);
    }
}

} // namespace platform
