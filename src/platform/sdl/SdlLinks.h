#pragma once

// SdlLinks implements links (platform/Links.h) with SDL_OpenURL: the system's browser or store
// application opens the link. Links that are not well formed are refused with a debug line.
// Dependencies: SDL2.

#include "platform/DebugOutput.h"
#include "platform/Links.h"

namespace platform {

class SdlLinks final : public Links {
public:
    explicit SdlLinks(DebugOutput& debugOutput) : _debugOutput(debugOutput) {}
    void open(const std::string& url) override;

private:
    DebugOutput& _debugOutput;
};

} // namespace platform
