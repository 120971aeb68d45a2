#include "platform/web/WebLinks.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>

// JavaScript below: the formatter would split its operators.
// clang-format off
// With "noopener" window.open gives no window back, so only a refusal by exception is seen.
EM_JS(int, openWindow, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace {

// Links that would run in the page's own origin.
bool runsInPage(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "javascript" || scheme == "data" || scheme == "blob";
}

} // namespace

namespace platform {

void WebLinks::open(const std::string& url) {
    if (!isWellFormed(url) || runsInPage(url)) {
        _debugOutput.writeLine("link refused: " + url.substr(0, 200));
        return;
    }
    if (!openWindow(url.c_str())) {
        _debugOutput.writeLine("link not opened (the browser refused it): " + url);
    }
}

} // namespace platform
