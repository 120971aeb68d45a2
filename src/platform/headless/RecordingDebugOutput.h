#pragma once

// RecordingDebugOutput implements the debug output (platform/DebugOutput.h) in memory, for
// tests and the headless host's checks: it keeps every line. Dependencies: none.

#include <string>
#include <vector>

#include "platform/DebugOutput.h"

namespace platform {

class RecordingDebugOutput final : public DebugOutput {
public:
    void writeLine(std::string_view line) override { _lines.emplace_back(line); }
    const std::vector<std::string>& lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
};

} // namespace platform
