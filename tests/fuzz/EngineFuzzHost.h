#pragma once
// The engine over a recording GPU, made once for a whole fuzzing run.

#include "engine/TestHost.h"
#include "orvik/CTX.h"

inline platform::RecordingGpu& fuzzEngineGpu() {
    static TestHost* host = [] {
        auto* made = new TestHost();
        CTX::init(made->platform());
        return made;
    }();
    return host->provideGpu();
}
