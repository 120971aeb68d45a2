#pragma once

namespace platform {

// Which answers of a simulated game service fail: signing in (or authenticating), submitting a
// score, loading scores or achievements.
struct SimulatedServiceFailures {
    bool signIn = false;
    bool submit = false;
    bool load = false;
    bool operator==(const SimulatedServiceFailures&) const = default;
};

} // namespace platform
