#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
// Writing is atomic: the new text goes to a temporary file of a fresh name
// ("<name>.json.tmp-XXXXXX"), is flushed to the disk and then renamed over the store, so a crash
// leaves the old store or the new one; temporary files left by such a crash are removed when the
// store is next opened. Files are readable and writable by the user only. A store file that
// cannot be read or parsed, is no regular file (a folder, a FIFO, a device) or is larger than
// MAX_BYTES is moved aside to "<name>.json.corrupt-<n>" (never deleted) without being waited
// on, one debug line says so, and the store opens empty. Should the move fail, that line says
// so instead, and the store opens empty but refuses to save for the rest of the run, so the
// unreadable file is not overwritten.
//
// What the store writes it reads back: a value nested deeper than the store can read is refused
// at flush (a debug line names its key, flush returns false) while every other value is saved,
// a store whose file would be larger than MAX_BYTES is not saved, and a text that is not valid
// UTF-8 is saved with U+FFFD in place of each broken sequence.
class JsonFileStore final : public KeyValueStore {
public:
    JsonFileStore(std::filesystem::path folder, DebugOutput& debugOutput);
    ~JsonFileStore() override;

    StoreValue& open(const std::string& name) override;
    bool flush(const std::string& name) override;

    const std::filesystem::path& folder() const { return _folder; }

    // How deep lists and records may nest in a store, its root record being level 1: far deeper
    // than any store the application writes, and shallow enough that encoding and decoding, which
    // recurse, never run out of stack. A special real's record counts as the number it is.
    static constexpr std::size_t MAX_DEPTH = 512;
    // The largest store file read: many times what the application writes, small enough to read
    // at start without a pause.
    static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;
    // How many files one store may have set aside ("<name>.json.corrupt-1" and on).
    static constexpr int MAX_FILES_ASIDE = 999;

    // The file text of a value and back. Both raise PlatformError for a value nested deeper than
    // MAX_DEPTH; decode also for a malformed special form.
    static std::string encode(const StoreValue& value);
    static StoreValue decode(const std::string& text);

private:
    // The file text of a store's root record without the entries that nest too deep, whose keys
    // go to `refused`; raises PlatformError when the root is no record.
    static std::string encodeStore(const StoreValue& store, std::vector<std::string>& refused);
    std::filesystem::path fileOf(const std::string& name) const;
    StoreValue load(const std::string& name);
    // A save killed before its rename leaves its temporary file; the store itself is intact.
    void removeInterruptedSaves(const std::filesystem::path& file) const;
    // Whether the file could be moved aside.
    bool moveAside(const std::string& name, const std::string& reason);
    static std::string reasonOf(const std::exception& error);
    void writeAtomically(const std::filesystem::path& file, const std::string& text) const;

    std::filesystem::path _folder;
    DebugOutput& _debugOutput;
    std::map<std::string, std::unique_ptr<StoreValue>, std::less<>> _stores;
    std::set<std::string, std::less<>> _keptReadOnly;
};

} // namespace platform
