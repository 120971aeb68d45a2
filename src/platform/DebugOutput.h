#pragma once

#include <string_view>

namespace platform {

// The debug output: one line per call (standard error on the desktop, the console in a browser).
class DebugOutput {
public:
    virtual ~DebugOutput() = default;
    virtual void writeLine(std::string_view line) = 0;
};

} // namespace platform
