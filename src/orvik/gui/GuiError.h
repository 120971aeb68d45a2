#pragma once

#include "orvik/OrvikError.h"

// Failures of the interface classes, such as a font descriptor that no text can be laid out with.
class GuiError : public OrvikError {
public:
    using OrvikError::OrvikError;
};
