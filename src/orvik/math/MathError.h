#pragma once

#include <stdexcept>

// Failures of the math types; the message is the fixed text callers may match.
class MathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
