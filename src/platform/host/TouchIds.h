#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Gives every finger a 32-bit touch id for as long as it is down. A finger is known by its
// device and its number there (64-bit each, as touch screens report them). Ids count up from
// 1 in the order the fingers land, so an id is not reused soon after its finger lifted; after
// the largest id they start at 1 again, skipping ids still down.
class TouchIds {
public:
    // The new finger's id; a finger that is already down (its lift was lost) gets a new one.
    int32_t begin(uint64_t device, uint64_t finger);
    std::optional<int32_t> find(uint64_t device, uint64_t finger) const;
    // The lifted finger's id, which is free from now on; empty for a finger that is not down.
    std::optional<int32_t> end(uint64_t device, uint64_t finger);

private:
    struct Finger {
        uint64_t device;
        uint64_t finger;
        int32_t id;
    };
    bool inUse(int32_t id) const;
    int32_t nextFreeId();

    std::vector<Finger> _down;
    int32_t _last = 0;
};

} // namespace platform
