#pragma once

#include "platform/DebugOutput.h"

namespace platform {

// Debug output to standard error, one line per call.
class StderrDebugOutput final : public DebugOutput {
public:
    void writeLine(std::string_view line) override;
};

}  // namespace platform
