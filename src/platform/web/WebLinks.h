#pragma once

#include "platform/DebugOutput.h"
#include "platform/Links.h"

namespace platform {

// WebLinks implements links (platform/Links.h) with window.open in a new browsing context that
// cannot reach back into the game's page. Browsers open it only shortly after a touch or a
// click, and say nothing when they block it; a refusal they do report is a debug line. Links that are not
// well formed, and script or data links, are refused with a debug line. Dependencies: Emscripten.
class WebLinks final : public Links {
public:
    explicit WebLinks(DebugOutput& debugOutput) : _debugOutput(debugOutput) {}
    void open(const std::string& url) override;

private:
    DebugOutput& _debugOutput;
};

} // namespace platform
