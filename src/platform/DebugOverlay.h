#pragma once

#include "platform/DebugCanvas.h"
#include "platform/DebugTextField.h"

namespace platform {

// The two debug overlays above the GPU image: the vector canvas, and above it the red text
// field. The platform keeps them; the engine draws into them and the GPU backend shows them.
struct DebugOverlay {
    DebugCanvas canvas;
    DebugTextField text;
};

} // namespace platform
