#pragma once

#include "orvik/OrvikError.h"

// Failures of the math types; the message is the fixed text callers may match.
class MathError : public OrvikError {
public:
    using OrvikError::OrvikError;
};
