#pragma once

#include "platform/DebugOutput.h"

namespace platform {

// StderrDebugOutput implements the debug output (platform/DebugOutput.h) on standard error, one
// line per call. Dependencies: none.
class StderrDebugOutput final : public DebugOutput {
public:
    void writeLine(std::string_view line) override;
};

}  // namespace platform
