#include "platform/web/WebDebugOutput.h"

#include <emscripten/emscripten.h>

// JavaScript below: the formatter would split its operators.
// clang-format off
EM_JS(void, consoleLog, (const char* text, int length), { console.log(UTF8ToString(text, length)); });
// clang-format on

namespace platform {

void WebDebugOutput::writeLine(std::string_view line) {
    consoleLog(line.data(), static_cast<int>(line.size()));
}

} // namespace platform
