/*
 * Keeps a list of the fingers now down and searches it for lookups, lifts and id clashes. Device
 * and finger number are compared together, so equal finger numbers on two screens stay apart.
 */
#include "platform/host/TouchIds.h"

#include <algorithm>
#include <limits>

namespace platform {

bool TouchIds::inUse(int32_t id) const {
    return std::any_of(_down.begin(), _down.end(), [id](const Finger& f) { return f.id == id; });
}

int32_t TouchIds::nextFreeId() {
    do {
        _last = _last == std::numeric_limits<int32_t>::max() ? 1 : _last + 1;
    } while (inUse(_last));
    return _last;
}

int32_t TouchIds::begin(uint64_t device, uint64_t finger) {
    // Removes a stale entry for the same finger, so a device and finger pair is listed at most
    // once.
    end(device, finger);
    const int32_t id = nextFreeId();
    _down.push_back(Finger{device, finger, id});
    return id;
}

std::optional<int32_t> TouchIds::find(uint64_t device, uint64_t finger) const {
    for (const Finger& f : _down) {
        if (f.device == device && f.finger == finger) {
            return f.id;
        }
    }
    return std::nullopt;
}

std::optional<int32_t> TouchIds::end(uint64_t device, uint64_t finger) {
    const auto found = std::find_if(_down.begin(), _down.end(), [&](const Finger& f) {
        return f.device == device && f.finger == finger;
    });
    if (found == _down.end()) {
        return std::nullopt;
    }
    const int32_t id = found->id;
    _down.erase(found);
    return id;
}

} // namespace platform
