#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The platform's table of named key codes. The values are the ones browsers report as key codes,
// so the desktop, the headless and the web host agree; letters are their upper-case character
// codes (T is 84) and digits theirs.
class KeyCodes {
public:
    static constexpr uint32_t BACKSPACE = 8;
    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    static constexpr uint32_t SHIFT = 16;
    static constexpr uint32_t CONTROL = 17;
    static constexpr uint32_t ALTERNATE = 18;
    static constexpr uint32_t CAPS_LOCK = 20;
    static constexpr uint32_t ESCAPE = 27;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t PAGE_UP = 33;
    static constexpr uint32_t PAGE_DOWN = 34;
    static constexpr uint32_t END = 35;
    static constexpr uint32_t HOME = 36;
    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;
    static constexpr uint32_t INSERT = 45;
    static constexpr uint32_t DELETE = 46;
    static constexpr uint32_t NUMBER_0 = 48; // NUMBER_0 .. NUMBER_9 are 48 .. 57
    static constexpr uint32_t A = 65;        // A .. Z are 65 .. 90
    static constexpr uint32_t T = 84;
    static constexpr uint32_t X = 88;
    static constexpr uint32_t Z = 90;
    static constexpr uint32_t NUMPAD_0 = 96; // NUMPAD_0 .. NUMPAD_9 are 96 .. 105
    static constexpr uint32_t NUMPAD_MULTIPLY = 106;
    static constexpr uint32_t NUMPAD_ADD = 107;
    static constexpr uint32_t NUMPAD_ENTER = 108;
    static constexpr uint32_t NUMPAD_SUBTRACT = 109;
    static constexpr uint32_t NUMPAD_DECIMAL = 110;
    static constexpr uint32_t NUMPAD_DIVIDE = 111;
    static constexpr uint32_t F1 = 112; // F1 .. F15 are 112 .. 126
    static constexpr uint32_t SEMICOLON = 186;
    static constexpr uint32_t EQUAL = 187;
    static constexpr uint32_t COMMA = 188;
    static constexpr uint32_t MINUS = 189;
    static constexpr uint32_t PERIOD = 190;
    static constexpr uint32_t SLASH = 191;
    static constexpr uint32_t BACKQUOTE = 192;
    static constexpr uint32_t LEFTBRACKET = 219;
    static constexpr uint32_t BACKSLASH = 220;
    static constexpr uint32_t RIGHTBRACKET = 221;
    static constexpr uint32_t QUOTE = 222;

    // The key code of a name of the table ("T", "SPACE", "NUMBER_5", "F12"), exact and
    // case-sensitive; empty for a name the table does not hold.
    static std::optional<uint32_t> byName(std::string_view name);

    // The character code a key types on a US layout: letters (upper case with shift), digits,
    // blank, the control characters of ENTER, TAB, BACKSPACE and ESCAPE, and the unshifted
    // punctuation; 0 for keys that type nothing.
    static uint32_t charCodeOf(uint32_t keyCode, bool shift = false);
};

} // namespace platform
