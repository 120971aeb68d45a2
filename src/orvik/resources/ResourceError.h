#pragma once

#include "orvik/OrvikError.h"

// Failures of the managed GPU resources: textures, meshes and their input.
class ResourceError : public OrvikError {
public:
    using OrvikError::OrvikError;
};
