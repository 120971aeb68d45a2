/*
 * Writes every debug line to stderr in a single call, prefixing it only when the caller has not
 * already done so.
 */
#include "platform/host/StderrDebugOutput.h"

#include <cstdio>

namespace platform {

void StderrDebugOutput::writeLine(std::string_view line) {
    const std::string_view prefix = line.starts_with(PREFIX) ? "" : PREFIX;
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
                 static_cast<int>(line.size()), line.data());
}

} // namespace platform
