#pragma once

#include "platform/DebugOutput.h"

namespace platform {

// StderrDebugOutput implements the debug output (platform/DebugOutput.h) on standard error, one
// line per call, each starting with "lumadex: " so that a reader knows whose line it is.
// Dependencies: none.
class StderrDebugOutput final : public DebugOutput {
public:
    static constexpr std::string_view PREFIX = "lumadex: ";

    void writeLine(std::string_view line) override;
};

} // namespace platform
