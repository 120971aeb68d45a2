#pragma once

#include "platform/DebugOutput.h"

namespace platform {

// WebDebugOutput implements the debug output (platform/DebugOutput.h) as console.log lines of the
// page. Dependencies: Emscripten.
class WebDebugOutput final : public DebugOutput {
public:
    void writeLine(std::string_view line) override;
};

} // namespace platform
