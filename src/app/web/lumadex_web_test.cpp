// The page's program for the browser tests (tests/web): the game as lumadex_web runs it, and the
// test query through which the tests read its state. Never served to players.

#include <emscripten/emscripten.h>

#include <memory>

#include "app/web/WebApplication.h"
#include "app/web/WebTestQuery.h"

namespace {

std::unique_ptr<WebTestQuery> query;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lumadex_test_state() { return query->state().c_str(); }

EMSCRIPTEN_KEEPALIVE int lumadex_test_save(const char* key, const char* json) {
    return query->save(key, json) ? 1 : 0;
}

} // extern "C"

int main() {
    // The tests end games with the T key.
    platform::HostOptions options;
    options.developerKeys = true;
    query = std::make_unique<WebTestQuery>(WebApplication::start(options));
    return 0;
}
