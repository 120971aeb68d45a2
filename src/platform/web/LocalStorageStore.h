#pragma once

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/DebugOutput.h"
#include "platform/KeyValueStore.h"

namespace platform {

// LocalStorageStore implements the key-value store (platform/KeyValueStore.h) in the page's
// localStorage: the store "<name>" is the item "lumadex.<name>", whose text is what
// JsonFileStore writes into its file (JsonFileStore::encode and decode), so both hosts keep
// the same form.
//
// An item that does not decode is copied aside to "lumadex.<name>.corrupt-<n>", a debug line
// says so, and the store opens empty; when it cannot be copied aside the store also refuses to
// save over it for the rest of the run. Without localStorage (switched off, or a private mode
// that refuses it) every store opens empty and saving fails with a debug line; a full
// localStorage fails the save the same way and the values stay in memory.
// Limitations: the browser's quota (a few MB for the origin). Dependencies: Emscripten,
// nlohmann-json.
class LocalStorageStore final : public KeyValueStore {
public:
    explicit LocalStorageStore(DebugOutput& debugOutput) : _debugOutput(debugOutput) {}

    StoreValue& open(const std::string& name) override;
    bool flush(const std::string& name) override;

    // The item a store lives in.
    static std::string itemOf(const std::string& name);

private:
    StoreValue load(const std::string& name);
    bool copyAside(const std::string& name, const std::string& text, const std::string& reason);

    DebugOutput& _debugOutput;
    std::map<std::string, StoreValue, std::less<>> _stores;
    std::set<std::string, std::less<>> _keptReadOnly;
};

} // namespace platform
