#pragma once

#include <span>
#include <string_view>

// The executables' common start: reads the host options (printing --help or an error), makes
// the host, starts the application entry Main on its platform and runs the host.
class Application {
public:
    // The exit status: the host's, 0 after --help, 2 for options or a script that cannot be
    // used, 1 when the host cannot start or cannot finish what it was asked (a screenshot).
    // A failure is one line on the standard error, beginning with the program's name.
    static int run(std::string_view program, std::span<const std::string_view> arguments);
};
