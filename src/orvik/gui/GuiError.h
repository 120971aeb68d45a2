#pragma once

#include <stdexcept>

// Failures of the interface classes, such as a font descriptor that no text can be laid out with.
class GuiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
