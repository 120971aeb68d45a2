// The desktop game: an SDL window, or with --headless the headless host.

#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return Application::run("lumadex", arguments);
}
