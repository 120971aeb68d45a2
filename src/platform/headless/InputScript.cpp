/*
 * Turns a text of input events into a list ordered by frame, plus a list of option words. load()
 * reads a regular file up to a size bound and hands its text to parse(), which splits each line
 * into words, sets option lines aside, finds the event in a table and lets one switch convert the
 * arguments. The argument count is checked against the table before the conversion, because the
 * conversion indexes the words directly. Bad input ends in a PlatformError, so a caller gets a
 * whole script or none.
 */
#include "platform/headless/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Echoed.h"
#include "platform/KeyCodes.h"
#include "platform/PlatformError.h"
#include "platform/host/WholeNumber.h"

namespace platform {
namespace {

using Kind = ScriptEvent::Kind;

// The argument counts leave out the frame and the event word. They differ only for the key events,
// whose character code is optional.
struct KindName {
    std::string_view name;
    Kind kind;
    std::size_t minArguments;
    std::size_t maxArguments;
};

// The minimum counts must cover every word that readArguments() reads without asking for the size:
// a touch reads words 2 to 4, hence 3.
constexpr KindName KINDS[] = {
    {"touch-begin", Kind::TouchBegin, 3, 3}, {"touch-move", Kind::TouchMove, 3, 3},
    {"touch-end", Kind::TouchEnd, 3, 3},     {"mouse-down", Kind::MouseDown, 2, 2},
    {"mouse-up", Kind::MouseUp, 2, 2},       {"mouse-move", Kind::MouseMove, 2, 2},
    {"wheel", Kind::MouseWheel, 3, 3},       {"key-down", Kind::KeyDown, 1, 2},
    {"key-up", Kind::KeyUp, 1, 2},           {"activate", Kind::Activate, 0, 0},
    {"deactivate", Kind::Deactivate, 0, 0},  {"resize", Kind::Resize, 2, 2},
    {"advance", Kind::Advance, 1, 1},
};

// Reads the words of one line and names the line in every error.
class LineReader {
public:
    LineReader(std::size_t lineNumber, std::vector<std::string> words)
        : _lineNumber(lineNumber), _words(std::move(words)) {}

    // Being noreturn lets kindOf() end in this call without a value to return.
    [[noreturn]] void fail(const std::string& what) const {
        throw PlatformError("script line " + std::to_string(_lineNumber) + ": " + what);
    }

    std::size_t size() const { return _words.size(); }
    const std::string& word(std::size_t i) const { return _words[i]; }

    template <class Integer>
    Integer integer(std::size_t i, Integer low, Integer high) const {
        const std::optional<Integer> value = wholeNumber<Integer>(_words[i], low, high);
        if (!value) {
            fail(echoed(_words[i]) + " is not a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
        return *value;
    }

    // std::stod stops at the first character it cannot use, so the used length is compared with
    // the whole word: "12px" uses 2 of 4 characters and is refused. It also accepts "nan" and
    // "inf", which the finite test turns away.
    double position(std::size_t i) const {
        const std::string& text = _words[i];
        std::size_t used = 0;
        double value = 0;
        try {
            value = std::stod(text, &used);
        } catch (const std::exception&) {
            // Words split from a line are not empty, so 0 differs from the size and the check
            // below reports the word.
            used = 0;
        }
        if (used != text.size() || !std::isfinite(value) || std::abs(value) > 1e9) {
            fail(echoed(text) + " is not a position");
        }
        return value;
    }

    // Names are tried first. What is no name must start with a digit, so "-1" gets the message
    // here, while "70000" passes on to integer() and gets the one with the range.
    uint32_t keyCode(std::size_t i) const {
        if (const auto named = KeyCodes::byName(_words[i])) {
            return *named;
        }
        const std::string& text = _words[i];
        if (text.empty() || text[0] < '0' || text[0] > '9') {
            fail(echoed(text) + " is neither a key code nor a key name");
        }
        return integer<uint32_t>(i, 0, 0xFFFF);
    }

private:
    std::size_t _lineNumber;
    std::vector<std::string> _words;
};

// Needs at least two words. The result refers into the static table, so it stays valid after the
// line is gone.
const KindName& kindOf(const LineReader& line) {
    for (const KindName& kind : KINDS) {
        if (kind.name == line.word(1)) {
            return kind;
        }
    }
    line.fail("unknown event " + echoed(line.word(1)));
}

// Expects event.kind to be set and the argument count to be checked. Fields that the kind does not
// use keep their defaults.
void readArguments(const LineReader& line, ScriptEvent& event) {
    switch (event.kind) {
    case Kind::TouchBegin:
    case Kind::TouchMove:
    case Kind::TouchEnd:
        event.touchId = line.integer<int32_t>(2, INT32_MIN, INT32_MAX);
        event.x = line.position(3);
        event.y = line.position(4);
        break;
    // Takes the delta from the last word, then falls through for the position: "5 wheel 10 20 -3"
    // gives x 10, y 20 and delta -3.
    case Kind::MouseWheel: event.delta = line.integer<int32_t>(4, -10000, 10000); [[fallthrough]];
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
        event.x = line.position(2);
        event.y = line.position(3);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        event.keyCode = line.keyCode(2);
        // A fourth word is an explicit character code and wins; otherwise the code is derived from
        // the key.
        event.charCode =
            line.size() > 3 ? line.integer<uint32_t>(3, 0, 0x10FFFF) : KeyCodes::charCodeOf(event.keyCode);
        break;
    case Kind::Resize:
        event.width = line.integer<int32_t>(2, 1, 8192);
        event.height = line.integer<int32_t>(3, 1, 8192);
        break;
    case Kind::Advance: event.milliseconds = line.integer<int64_t>(2, 0, 86'400'000); break;
    case Kind::Activate:
    case Kind::Deactivate: break;
    }
}

std::vector<std::string> wordsOf(const std::string& line) {
    // Without a '#', find() gives npos and substr() keeps the whole line. Splitting at white space
    // also drops the carriage return of a CRLF line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

} // namespace

InputScript InputScript::parse(std::string_view text) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::size_t lineNumber = 0;
    for (std::string text_line; std::getline(in, text_line);) {
        // Counted before blank lines are skipped, so errors show the line's place in the text.
        ++lineNumber;
        std::vector<std::string> words = wordsOf(text_line);
        if (words.empty()) {
            continue;
        }
        if (words[0] == "options") {
            script._options.insert(script._options.end(), words.begin() + 1, words.end());
            continue;
        }
        const LineReader line(lineNumber, std::move(words));
        if (line.size() < 2) {
            line.fail("needs a frame and an event");
        }
        ScriptEvent event;
        event.frame = line.integer<int64_t>(0, 0, INT64_MAX);
        const KindName& kind = kindOf(line);
        // Cannot wrap below zero, since the size was checked above: "7 resize 640 480" has 4 words
        // and 2 arguments.
        const std::size_t arguments = line.size() - 2;
        if (arguments < kind.minArguments || arguments > kind.maxArguments) {
            line.fail(
                std::string(kind.name) + " takes " + std::to_string(kind.minArguments) +
                (kind.maxArguments > kind.minArguments ? " or " + std::to_string(kind.maxArguments) : "") +
                " arguments, not " + std::to_string(arguments));
        }
        event.kind = kind.kind;
        readArguments(line, event);
        script._events.push_back(event);
    }
    // A plain sort could swap events of the same frame, such as a touch's begin and end.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    const std::string cannot = "cannot read the script " + echoed(path) + ": ";
    std::error_code error;
    // The overload with an error code does not throw a filesystem_error, so a failure here leaves
    // as a PlatformError too.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        throw PlatformError(cannot + error.message());
    }
    if (std::filesystem::is_directory(status)) {
        throw PlatformError(cannot + "it is a folder");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw PlatformError(cannot + "it is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw PlatformError(cannot + "it does not open");
    }
    // Read in pieces up to the bound: a file may grow while it is read, or claim no size at all.
    std::string text;
    std::array<char, 4096> piece{};
    // The last, short read fails but still delivers bytes, which gcount() reveals. A file of 5000
    // bytes comes as 4096, then 904, and the next read ends the loop with 0.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        // Checked after every piece, so the text exceeds the bound by at most one piece before
        // this stops it. Exactly MAX_BYTES is accepted.
        if (text.size() > MAX_BYTES) {
            throw PlatformError(cannot + "it is larger than " + std::to_string(MAX_BYTES >> 20) + " MiB");
        }
    }
    // The loop ends the same way at the end of the file and on a read error; only the bad bit
    // tells them apart.
    if (in.bad()) {
        throw PlatformError(cannot + "reading it failed");
    }
    return parse(text);
}

} // namespace platform
