/*
 * Keeps each store twice: as a decoded record in a map and as JSON text in a localStorage item.
 * The first open() of a name goes through load(), which turns a refused, missing or undecodable
 * item into an empty record; later calls answer from the map. flush() encodes the record in the
 * map and writes it back. An undecodable item goes through copyAside() first, and if that fails
 * the name enters _keptReadOnly, which flush() consults before it writes.
 */
#include "platform/web/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <optional>

#include "platform/PlatformError.h"
#include "platform/host/JsonFileStore.h"

// JavaScript below: the formatter would split its operators.
// clang-format off
// The item's length in UTF-8 bytes, ITEM_MISSING, or STORAGE_REFUSED when localStorage
// cannot be used at all.
EM_JS(int, itemLength, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        // A missing item gives null, an empty one a length of 0, so the two stay apart. The length
        // is counted in bytes because a JavaScript string counts UTF-16 units: "é" is 1 unit but 2
        // bytes.
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        // The script cannot see the C++ constants, so -1 and -2 here must stay equal to
        // ITEM_MISSING and STORAGE_REFUSED.
        return -2;
    }
});

// The size includes the terminating zero. readText() calls this only after itemLength() has found
// the item.
EM_JS(void, readItem, (const char* key, char* buffer, int size), {
    stringToUTF8(window.localStorage.getItem(UTF8ToString(key)) || "", buffer, size);
});

EM_JS(int, itemExists, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) !== null;
    } catch (e) {
        // An item that cannot be checked counts as taken, so copyAside() does not write to that
        // name.
        return 1;
    }
});

// The browser's reason when the item cannot be written, empty when it was.
EM_JS(void, writeItem, (const char* key, const char* text, char* reason, int size), {
    var why = "";
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    } catch (e) {
        // Usually the error's name, such as QuotaExceededError. The fallback word keeps a failure
        // from looking like success, since an empty reason means the item was written.
        why = String(e && e.name ? e.name : e) || "refused";
    }
    stringToUTF8(why, reason, size);
});
// clang-format on

namespace {

constexpr int ITEM_MISSING = -1;
constexpr int STORAGE_REFUSED = -2;

// The item's text; empty when missing. Raises PlatformError when localStorage is refused.
std::optional<std::string> readText(const std::string& key) {
    const int length = itemLength(key.c_str());
    if (length == STORAGE_REFUSED) {
        throw platform::PlatformError("localStorage cannot be used");
    }
    if (length == ITEM_MISSING) {
        return std::nullopt;
    }
    // One byte more than the text, for the terminator that stringToUTF8 writes: a length of 5
    // needs a buffer of 6, and the resize below drops the zero again. Passing 5 would cut off the
    // last character.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    readItem(key.c_str(), text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The browser's reason for refusing the write; empty when it was written.
std::string writeText(const std::string& key, const std::string& text) {
    // A longer reason is cut to 127 bytes and a terminator, which still leaves it non-empty.
    char reason[128] = {};
    writeItem(key.c_str(), text.c_str(), reason, sizeof reason);
    return reason;
}

} // namespace

namespace platform {

std::string LocalStorageStore::itemOf(const std::string& name) {
    if (!isValidName(name)) {
        throw PlatformError("invalid store name \"" + name + "\"");
    }
    return "lumadex." + name;
}

// The reference stays valid while other stores are opened, because a std::map does not move its
// elements on insertion. When load() throws, nothing has been added to the map.
StoreValue& LocalStorageStore::open(const std::string& name) {
    const auto found = _stores.find(name);
    if (found != _stores.end()) {
        return found->second;
    }
    StoreValue loaded = load(name);
    return _stores.emplace(name, std::move(loaded)).first->second;
}

StoreValue LocalStorageStore::load(const std::string& name) {
    // Outside the try block, so an invalid name reaches the caller as an exception instead of
    // becoming an empty store.
    const std::string item = itemOf(name);
    std::optional<std::string> text;
    try {
        text = readText(item);
    } catch (const PlatformError& e) {
        _debugOutput.writeLine("store \"" + name + "\": " + e.what() + "; opening it empty");
        return StoreValue::object();
    }
    if (!text) {
        return StoreValue::object();
    }
    try {
        StoreValue value = JsonFileStore::decode(*text);
        // Valid JSON can still be an array or a number. The throw sends it down the same path as
        // text that does not decode.
        if (!value.is_object()) {
            throw PlatformError("holds no record");
        }
        return value;
    } catch (const std::exception& e) {
        if (!copyAside(name, *text, e.what())) {
            _keptReadOnly.insert(name);
        }
        return StoreValue::object();
    }
}

bool LocalStorageStore::copyAside(const std::string& name, const std::string& text,
                                  const std::string& reason) {
    const std::string item = itemOf(name);
    // Takes the first free number: with copies 1 and 2 present, this one becomes ".corrupt-3". A
    // refused write ends the search at once, without trying further numbers.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = item + ".corrupt-" + std::to_string(n);
        if (itemExists(aside.c_str())) {
            continue;
        }
        const std::string refused = writeText(aside, text);
        if (refused.empty()) {
            _debugOutput.writeLine("store \"" + name + "\": unreadable item (" + reason +
                                   ") copied aside to " + aside + "; opening it empty");
            return true;
        }
        _debugOutput.writeLine("store \"" + name + "\": unreadable item (" + reason +
                               ") could not be copied aside (" + refused +
                               "); opening it empty, and not saving over it");
        return false;
    }
    _debugOutput.writeLine("store \"" + name + "\": unreadable item (" + reason +
                           ") and no free name to copy it to; opening it empty, and not saving over it");
    return false;
}

bool LocalStorageStore::flush(const std::string& name) {
    // Must come before the read-only check: flushing a store that was not opened yet loads it
    // here, and that load may be what adds the name to _keptReadOnly.
    const StoreValue& value = open(name);
    if (_keptReadOnly.contains(name)) {
        _debugOutput.writeLine("store \"" + name + "\": not saved, its unreadable item is still in place");
        return false;
    }
    std::string refused;
    try {
        refused = writeText(itemOf(name), JsonFileStore::encode(value));
    } catch (const std::exception& e) {
        // A failure to encode is reported the same way as a refused write, and the record in the
        // map is untouched.
        refused = e.what();
    }
    if (refused.empty()) {
        return true;
    }
    _debugOutput.writeLine("store \"" + name + "\": write failed (" + refused +
                           "); the values stay in memory for the next save");
    return false;
}

} // namespace platform
