/*
 * Keeps each store as a JSON value in memory, in _stores, and mirrors it to one file. The first
 * open() of a name loads it: left-over temporaries go, the file is read within its bound and
 * decoded, and on failure it is moved aside or its name goes into _keptReadOnly. Callers change
 * the value through the reference that open() returns, and flush() encodes it and replaces the
 * file. Encoding and decoding mirror each other, so a change to the special forms or the depth
 * rule has to be made on both sides.
 */
#include "platform/host/JsonFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PlatformError.h"

namespace platform {
namespace {

// A stored key of the same text is written as "$$real", so it cannot be mistaken for this marker.
constexpr const char* SPECIAL_REAL = "$real";

// The JSON library would write NaN and the infinities as null, so they would not come back as
// numbers without this record.
StoreValue encodeReal(double value) {
    if (std::isfinite(value)) {
        return value;
    }
    const char* text = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    return StoreValue::object({{SPECIAL_REAL, text}});
}

// Takes the raw JSON value, not a string: a number or list under the marker equals none of the
// three texts and ends in the exception.
double decodeReal(const StoreValue& text) {
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "Infinity") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<double>::infinity();
    }
    throw PlatformError("unknown special real " + text.dump());
}

// A stored key that begins with '$' gets one more, so that no key reads as a special form.
std::string fileKey(const std::string& key) { return key.starts_with('$') ? "$" + key : key; }

// Recurses once per level, so callers have to bound the depth with depthOf() first. Integers,
// booleans, texts and null pass through as they are.
StoreValue encodeValue(const StoreValue& value) {
    if (value.is_number_float()) {
        return encodeReal(value.get<double>());
    }
    if (value.is_array()) {
        StoreValue list = StoreValue::array();
        for (const StoreValue& element : value) {
            list.push_back(encodeValue(element));
        }
        return list;
    }
    if (value.is_object()) {
        StoreValue record = StoreValue::object();
        for (const auto& [key, element] : value.items()) {
            // Each key that starts with '$' gains exactly one, so different keys stay different:
            // "$a" becomes "$$a" and "$$a" becomes "$$$a".
            record[fileKey(key)] = encodeValue(element);
        }
        return record;
    }
    return value;
}

constexpr std::size_t MAX_DEPTH = JsonFileStore::MAX_DEPTH;

bool isContainer(const StoreValue& value) { return value.is_array() || value.is_object(); }

// The nesting depth of a value (0 for a scalar), counted without recursion; stops counting once
// it passes `limit`.
std::size_t depthOf(const StoreValue& value, std::size_t limit) {
    std::size_t deepest = 0;
    // Each entry pairs a value with the level it has if it is a container. For {"a": [1]} the
    // record is level 1, the list level 2, and the 1 is skipped, so the result is 2.
    std::vector<std::pair<const StoreValue*, std::size_t>> pending{{&value, 1}};
    // Stopping early means that a result above the limit is limit + 1 and not the true depth;
    // callers may only compare it with the limit.
    while (!pending.empty() && deepest <= limit) {
        // Copied, not bound by reference, because pop_back() destroys the entry.
        const auto [at, level] = pending.back();
        pending.pop_back();
        if (!isContainer(*at)) {
            continue;
        }
        deepest = std::max(deepest, level);
        for (const StoreValue& element : *at) {
            pending.emplace_back(&element, level + 1);
        }
    }
    return deepest;
}

std::string tooDeep() { return "nested more than " + std::to_string(MAX_DEPTH) + " levels deep"; }

// `level` is the level of `value` itself, 1 for the root. Testing it before descending also bounds
// the recursion for files that this class did not write.
StoreValue decodeValue(const StoreValue& value, std::size_t level) {
    if (value.is_array()) {
        if (level > MAX_DEPTH) {
            throw PlatformError(tooDeep());
        }
        StoreValue list = StoreValue::array();
        for (const StoreValue& element : value) {
            list.push_back(decodeValue(element, level + 1));
        }
        return list;
    }
    if (!value.is_object()) {
        return value;
    }
    // Tested before the depth, since depthOf() counted this value as a plain number: a NaN inside
    // a list at level 512 sits in a record at level 513 and must still be read. With a second key
    // beside it the record is no special form, and the marker is refused below as an unknown key.
    if (value.size() == 1 && value.contains(SPECIAL_REAL)) {
        return decodeReal(value[SPECIAL_REAL]);
    }
    if (level > MAX_DEPTH) {
        throw PlatformError(tooDeep());
    }
    StoreValue record = StoreValue::object();
    for (const auto& [key, element] : value.items()) {
        // Encoding leaves no stored key with a single leading '$', so one found here belongs to a
        // form this reader does not know. "$$a" loses one sign and becomes "$a" again.
        if (key.starts_with('$') && !key.starts_with("$$")) {
            throw PlatformError("unknown special key " + key);
        }
        record[key.starts_with('$') ? key.substr(1) : key] = decodeValue(element, level + 1);
    }
    return record;
}

// Texts that are not valid UTF-8 are written with U+FFFD in place of the broken sequences.
std::string fileText(const StoreValue& encoded) {
    // The default error handler would throw at the first broken sequence, and one bad text would
    // then keep the whole store from being saved.
    return encoded.dump(1, ' ', false, StoreValue::error_handler_t::replace);
}

// Reads errno, so call it before anything else can overwrite the failed call's code.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    // Takes ownership of the descriptor; a negative one, from a failed open, is accepted and not
    // closed.
    explicit FileDescriptor(int fd) : _fd(fd) {}
    // A copy would close the same descriptor twice, and by then the number could belong to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    int get() const { return _fd; }
    // Hands the descriptor to the caller and leaves -1, so the destructor does nothing.
    int release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// The shift by 20 turns bytes into MiB: 16 << 20 bytes reads as 16.
std::string tooLarge() { return "larger than " + std::to_string(JsonFileStore::MAX_BYTES >> 20) + " MiB"; }

// Refuses, without waiting for a writer or a device, whatever is not a regular file of at most
// MAX_BYTES.
void checkIsSmallRegularFile(int fd) {
    struct stat status {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the name
    // is replaced meanwhile.
    if (::fstat(fd, &status) != 0) {
        throw PlatformError(systemError("fstat"));
    }
    if (S_ISDIR(status.st_mode)) {
        throw PlatformError("it is a folder");
    }
    if (!S_ISREG(status.st_mode)) {
        throw PlatformError("it is not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > JsonFileStore::MAX_BYTES) {
        throw PlatformError("it is " + tooLarge());
    }
}

// The text of a store file; none when there is no file (or only a link to none, or the folder
// is none). Raises PlatformError for a file that cannot or must not be read.
std::optional<std::string> readStoreFile(const std::filesystem::path& file) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type can
    // be checked.
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        // Only these two mean that there is no store yet. Another error, such as a denied
        // permission, has to raise, or the existing file would pass for a missing one and be
        // overwritten at the next save.
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw PlatformError(systemError("open"));
    }
    checkIsSmallRegularFile(in.get());
    // Read up to the bound only: the file may grow while it is read.
    std::string text;
    std::array<char, 65536> piece{};
    for (;;) {
        const ssize_t n = ::read(in.get(), piece.data(), piece.size());
        // A signal interrupted the call before it read anything; try again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw PlatformError(systemError("read"));
        }
        if (n == 0) {
            return text;
        }
        text.append(piece.data(), static_cast<std::size_t>(n));
        // Tested after each piece, so the text passes the bound by at most 65536 bytes before the
        // read is given up.
        if (text.size() > JsonFileStore::MAX_BYTES) {
            throw PlatformError("it grew " + tooLarge());
        }
    }
}

// Whether a file name is that of a temporary file of a save of `file`'s store: "<file>.tmp"
// (the name earlier versions used) or "<file>.tmp-" and six characters.
bool isTemporaryOf(const std::filesystem::path& file, const std::string& name) {
    const std::string temporary = file.filename().string() + ".tmp";
    // The 7 is the dash plus the six characters that mkostemp puts in place of the X's:
    // "a.json.tmp-Ab12Cd" belongs to "a.json".
    return name == temporary || (name.size() == temporary.size() + 7 && name.starts_with(temporary + "-"));
}

void writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take fewer bytes than offered, so each round goes on from what has been
        // accepted.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw PlatformError(systemError("write"));
        }
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

// The debug output is kept by reference and has to outlive the store. The folder need not exist
// yet, as flush() creates it.
JsonFileStore::JsonFileStore(std::filesystem::path folder, DebugOutput& debugOutput)
    : _folder(std::move(folder)), _debugOutput(debugOutput) {}

JsonFileStore::~JsonFileStore() = default;

std::string JsonFileStore::encode(const StoreValue& value) {
    if (depthOf(value, MAX_DEPTH) > MAX_DEPTH) {
        throw PlatformError(tooDeep());
    }
    return fileText(encodeValue(value));
}

StoreValue JsonFileStore::decode(const std::string& text) { return decodeValue(StoreValue::parse(text), 1); }

std::string JsonFileStore::encodeStore(const StoreValue& store, std::vector<std::string>& refused) {
    if (!store.is_object()) {
        throw PlatformError("the store holds no record");
    }
    StoreValue record = StoreValue::object();
    for (const auto& [key, element] : store.items()) {
        // An entry lies one level below the root record, so it may use one level less: depth 511
        // fills the file to 512 and is kept, 512 is refused.
        if (depthOf(element, MAX_DEPTH - 1) > MAX_DEPTH - 1) {
            refused.push_back(key);
            continue;
        }
        record[fileKey(key)] = encodeValue(element);
    }
    return fileText(record);
}

std::filesystem::path JsonFileStore::fileOf(const std::string& name) const {
    // The name becomes part of a path, so it is checked here, where both loading and saving get
    // their path.
    if (!KeyValueStore::isValidName(name)) {
        throw PlatformError("invalid store name \"" + name + "\"");
    }
    return _folder / (name + ".json");
}

StoreValue& JsonFileStore::open(const std::string& name) {
    const auto found = _stores.find(name);
    if (found != _stores.end()) {
        return *found->second;
    }
    // load() runs before the insertion, so an invalid name raises without leaving an entry.
    // Entries are not erased and each value has its own allocation, so returned references stay
    // valid as more stores open.
    return *_stores.emplace(name, std::make_unique<StoreValue>(load(name))).first->second;
}

StoreValue JsonFileStore::load(const std::string& name) {
    // Outside the try block: an invalid name is the caller's error and must not be handled as an
    // unreadable file.
    const std::filesystem::path file = fileOf(name);
    removeInterruptedSaves(file);
    try {
        const std::optional<std::string> text = readStoreFile(file);
        if (!text) {
            return StoreValue::object();
        }
        StoreValue value = decode(*text);
        if (!value.is_object()) {
            throw PlatformError("holds no record");
        }
        return value;
    } catch (const std::exception& e) {
        // If the file is still in its place, the name is barred from saving, since a flush of the
        // empty store would destroy it.
        if (!moveAside(name, reasonOf(e))) {
            _keptReadOnly.insert(name);
        }
        return StoreValue::object();
    }
}

void JsonFileStore::removeInterruptedSaves(const std::filesystem::path& file) const {
    std::error_code error;
    // The error-code overloads do not throw: a folder that does not exist yet simply gives no
    // entries.
    for (std::filesystem::directory_iterator entry(_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // symlink_status does not follow links, so a link with a matching name is left alone.
        if (isTemporaryOf(file, entry->path().filename().string()) &&
            std::filesystem::is_regular_file(entry->symlink_status(error))) {
            std::filesystem::remove(entry->path(), error);
        }
    }
}

// The parser's and the file system's own texts name their internals; the player gets the fault
// in words.
std::string JsonFileStore::reasonOf(const std::exception& error) {
    // Has to come before the next test, because parse_error derives from the library's general
    // exception, which also covers, for example, a number too large for a double.
    if (const auto* parse = dynamic_cast<const StoreValue::parse_error*>(&error)) {
        return "not JSON from byte " + std::to_string(parse->byte);
    }
    if (dynamic_cast<const StoreValue::exception*>(&error)) {
        return "values of a kind the game does not keep";
    }
    if (const auto* files = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        return files->code().message();
    }
    return error.what();
}

bool JsonFileStore::moveAside(const std::string& name, const std::string& reason) {
    const std::filesystem::path file = fileOf(name);
    const std::string unreadable = "store \"" + name + "\": unreadable file (" + reason + ")";
    std::error_code error;
    for (int n = 1; n <= MAX_FILES_ASIDE; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        // A rename silently replaces an existing file, so taken names are skipped: with -1 and -2
        // present the file becomes -3. A link that leads nowhere counts as taken too.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            continue;
        }
        std::filesystem::rename(file, aside, error);
        if (error) {
            _debugOutput.writeLine(unreadable + " could not be moved aside to " + aside.string() + " (" +
                                   error.message() + "); opening it empty, and not saving over it");
            return false;
        }
        _debugOutput.writeLine(unreadable + " moved aside to " + aside.string() + "; opening it empty");
        return true;
    }
    _debugOutput.writeLine(unreadable + " not moved aside, as the names " + file.filename().string() +
                           ".corrupt-1 to -" + std::to_string(MAX_FILES_ASIDE) +
                           " are all taken; opening it empty, and not saving over it");
    return false;
}

bool JsonFileStore::flush(const std::string& name) {
    // Has to come before the read-only test: for a store not opened yet, this call loads it and
    // may put the name into _keptReadOnly.
    const StoreValue& value = open(name);
    // The line at the start said so.
    if (_keptReadOnly.contains(name)) {
        return false;
    }
    try {
        std::vector<std::string> refused;
        const std::string text = encodeStore(value, refused);
        // It would be moved aside at the next start.
        if (text.size() > MAX_BYTES) {
            throw PlatformError("the file would be " + tooLarge());
        }
        std::filesystem::create_directories(_folder);
        writeAtomically(fileOf(name), text);
        // Reported only after the write has succeeded, since the line says that the other values
        // are saved.
        for (const std::string& key : refused) {
            _debugOutput.writeLine(std::string("store \"")
                                       .append(name)
                                       .append("\": \"")
                                       .append(key)
                                       .append("\" not saved, ")
                                       .append(tooDeep())
                                       .append("; the other values are saved"));
        }
        // False here does not mean that nothing was written: the file is new, but lacks the
        // refused entries.
        return refused.empty();
    } catch (const std::exception& e) {
        _debugOutput.writeLine("store \"" + name + "\": write failed (" + reasonOf(e) +
                               "); the values stay in memory for the next save");
        return false;
    }
}

void JsonFileStore::writeAtomically(const std::filesystem::path& file, const std::string& text) const {
    // A fresh name each time, so that nothing left in the folder can stand in the way.
    std::string temporary = file.string() + ".tmp-XXXXXX";
    // Replaces the X's inside the string, so `temporary` holds the real name from here on. The
    // file lies beside the store because a rename cannot cross file systems.
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0) {
        throw PlatformError(systemError("create a temporary file beside " + file.string()));
    }
    try {
        writeAll(out.get(), text);
        // The contents have to reach the disk before the rename; otherwise a crash could leave the
        // store's name on an incomplete file.
        if (::fsync(out.get()) != 0) {
            throw PlatformError(systemError("fsync"));
        }
        // Released first so that the destructor does not close it again; closed by hand because
        // close can still report a failed write.
        if (::close(out.release()) != 0) {
            throw PlatformError(systemError("close"));
        }
        std::filesystem::rename(temporary, file);
    } catch (...) {
        // A separate code, so that a failed removal does not hide the error being passed on to
        // flush().
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    // The rename itself reaches the disk with the folder's entry.
    FileDescriptor folder(::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Failure is ignored here, as the new file is already in place under its name.
    if (folder.get() >= 0) {
        ::fsync(folder.get());
    }
}

} // namespace platform
