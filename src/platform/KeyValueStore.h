#pragma once

#include <string>
#include <string_view>

#include "platform/StoreValue.h"

namespace platform {

// Named stores of plain values that survive between runs. open() reads a store the first time
// and then hands out the same record, which the caller changes in place; flush() writes it to
// permanent storage at once.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The store's root record; a store that does not exist yet (or could not be read) opens
    // as an empty record. Names are letters, digits, '_' and '-'; others raise PlatformError.
    virtual StoreValue& open(const std::string& name) = 0;

    // Writes the store; false (with a debug line) when that failed. The record stays in
    // memory as it is, so the next flush writes it again.
    virtual bool flush(const std::string& name) = 0;

    // A store name the backends accept: 1 to 64 letters, digits, '_' and '-'.
    static bool isValidName(std::string_view name);
};

} // namespace platform
