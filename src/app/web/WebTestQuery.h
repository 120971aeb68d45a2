#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/StoreValue.h"

class WebApplication;

// What the browser tests ask the page (only the test build has it, see lumadex_web_test): the
// engine's frame count, screen and GPU context, the touches the stage delivered, the store "data"
// and the game's score, countdown, status text, live circles and some buttons. Answers are JSON texts. It
// also holds the GPU programs to OpenGL ES 2.0's minimum limits, so that the tests fail on a program some
// phone would refuse.
class WebTestQuery {
public:
    explicit WebTestQuery(WebApplication& application);
    WebTestQuery(const WebTestQuery&) = delete;
    WebTestQuery& operator=(const WebTestQuery&) = delete;

    const std::string& state();
    // Sets `key` of the store "data" to the JSON value and saves the store; false when the
    // value does not parse or the save failed.
    bool save(const std::string& key, const std::string& json);

private:
    void recordTouch(const char* kind, int32_t id, double x, double y);

    WebApplication& _application;
    platform::StoreValue _touches = platform::StoreValue::array();
    std::string _state;
};
