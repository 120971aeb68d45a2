/*
 * Writes to standard error with an explicit length, since a string_view need not end in a zero
 * byte.
 */
#include "platform/host/StderrDebugOutput.h"

#include <cstdio>

namespace platform {

void StderrDebugOutput::writeLine(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform
