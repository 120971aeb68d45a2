#pragma once

// RecordingLinks implements links (platform/Links.h) for the headless host and tests: it keeps
// every well-formed link it is asked to open, opens none, and writes a debug line for the
// others as the real backend does. Dependencies: none.

#include <string>
#include <vector>

#include "platform/DebugOutput.h"
#include "platform/Links.h"

namespace platform {

class RecordingLinks final : public Links {
public:
    explicit RecordingLinks(DebugOutput& debugOutput) : _debugOutput(debugOutput) {}

    void open(const std::string& url) override {
        if (!isWellFormed(url)) {
            _debugOutput.writeLine("link refused: " + url);
            return;
        }
        _opened.push_back(url);
    }
    const std::vector<std::string>& opened() const { return _opened; }

private:
    DebugOutput& _debugOutput;
    std::vector<std::string> _opened;
};

} // namespace platform
