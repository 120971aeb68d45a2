// The headless runner: the game without a window, a deterministic clock and scripted input.
// It takes the host options; --headless is implied.

#include <algorithm>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (std::find(arguments.begin(), arguments.end(), "--headless") == arguments.end()) {
        arguments.insert(arguments.begin(), "--headless");
    }
    return Application::run("lumadex_headless", arguments);
}
