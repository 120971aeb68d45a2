#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/DebugOutput.h"
#include "platform/KeyValueStore.h"

namespace platform {

// JsonFileStore implements the key-value store (platform/KeyValueStore.h) as one JSON file per
// store name ("<name>.json") in a folder (the user's data folder on a device, a temporary one in
// tests). Dependencies: nlohmann-json, POSIX.
//
// Every kind of value comes back as it was written: booleans, integers, reals, texts, lists,
// records in their key order. JSON has no NaN or infinities, so those reals are written as the
// record {"$real": "NaN"} ("Infinity", "-Infinity"); to keep that form unambiguous, a stored
// record key that begins with '$' is written with one more '$' in front.
//
// Writing is atomic: the new text goes to "<name>.json.tmp", is flushed to the disk and then
// renamed over the store, so a crash leaves the old store or the new one. A store file that
// cannot be read or parsed is moved aside to "<name>.json.corrupt-<n>" (never deleted), a
// debug line says so, and the store opens empty. Should the move fail, the store still opens
// empty but refuses to save for the rest of the run, so the unreadable file is not overwritten.
class JsonFileStore final : public KeyValueStore {
public:
    JsonFileStore(std::filesystem::path folder, DebugOutput& debugOutput);

    StoreValue& open(const std::string& name) override;
    bool flush(const std::string& name) override;

    const std::filesystem::path& folder() const { return _folder; }

    // The file text of a value and back; decode raises PlatformError on a malformed special form.
    static std::string encode(const StoreValue& value);
    static StoreValue decode(const std::string& text);

private:
    std::filesystem::path fileOf(const std::string& name) const;
    StoreValue load(const std::string& name);
    // Whether the file could be moved aside.
    bool moveAside(const std::string& name, const std::string& reason);
    void writeAtomically(const std::filesystem::path& file, const std::string& text) const;

    std::filesystem::path _folder;
    DebugOutput& _debugOutput;
    std::map<std::string, StoreValue, std::less<>> _stores;
    std::set<std::string, std::less<>> _keptReadOnly;
};

}  // namespace platform
