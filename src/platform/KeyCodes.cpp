/*
 * Translates key names to key codes, and key codes to the characters they type. A name is tried as
 * a single capital letter, then in the table of fixed names, then as a prefix with a number, and
 * the first match wins. A key code is tried in the ranges of letters, digits and keypad digits
 * before the table of single keys. The tables are constant, so the lookups keep no state.
 */
#include "platform/KeyCodes.h"

#include <array>
#include <charconv>
#include <utility>

namespace platform {
namespace {

constexpr std::pair<std::string_view, uint32_t> NAMED[] = {
    {"BACKSPACE", KeyCodes::BACKSPACE},
    {"TAB", KeyCodes::TAB},
    {"ENTER", KeyCodes::ENTER},
    {"SHIFT", KeyCodes::SHIFT},
    {"CONTROL", KeyCodes::CONTROL},
    {"ALTERNATE", KeyCodes::ALTERNATE},
    {"CAPS_LOCK", KeyCodes::CAPS_LOCK},
    {"ESCAPE", KeyCodes::ESCAPE},
    {"SPACE", KeyCodes::SPACE},
    {"PAGE_UP", KeyCodes::PAGE_UP},
    {"PAGE_DOWN", KeyCodes::PAGE_DOWN},
    {"END", KeyCodes::END},
    {"HOME", KeyCodes::HOME},
    {"LEFT", KeyCodes::LEFT},
    {"UP", KeyCodes::UP},
    {"RIGHT", KeyCodes::RIGHT},
    {"DOWN", KeyCodes::DOWN},
    {"INSERT", KeyCodes::INSERT},
    {"DELETE", KeyCodes::DELETE},
    {"NUMPAD_MULTIPLY", KeyCodes::NUMPAD_MULTIPLY},
    {"NUMPAD_ADD", KeyCodes::NUMPAD_ADD},
    {"NUMPAD_ENTER", KeyCodes::NUMPAD_ENTER},
    {"NUMPAD_SUBTRACT", KeyCodes::NUMPAD_SUBTRACT},
    {"NUMPAD_DECIMAL", KeyCodes::NUMPAD_DECIMAL},
    {"NUMPAD_DIVIDE", KeyCodes::NUMPAD_DIVIDE},
    {"SEMICOLON", KeyCodes::SEMICOLON},
    {"EQUAL", KeyCodes::EQUAL},
    {"COMMA", KeyCodes::COMMA},
    {"MINUS", KeyCodes::MINUS},
    {"PERIOD", KeyCodes::PERIOD},
    {"SLASH", KeyCodes::SLASH},
    {"BACKQUOTE", KeyCodes::BACKQUOTE},
    {"LEFTBRACKET", KeyCodes::LEFTBRACKET},
    {"BACKSLASH", KeyCodes::BACKSLASH},
    {"RIGHTBRACKET", KeyCodes::RIGHTBRACKET},
    {"QUOTE", KeyCodes::QUOTE},
};

// "<prefix><n>" with n in [0, count) maps to first + n.
struct NumberedRange {
    std::string_view prefix;
    uint32_t first;
    uint32_t count;
    // The number in the name that maps to first: 0 for the digit keys, 1 for the function keys,
    // which have no F0.
    uint32_t firstNumber;
};

constexpr std::array<NumberedRange, 3> NUMBERED{{
    {"NUMBER_", KeyCodes::NUMBER_0, 10, 0},
    {"NUMPAD_", KeyCodes::NUMPAD_0, 10, 0},
    {"F", KeyCodes::F1, 15, 1},
}};

// Splits "F12" into the prefix "F" and the number 12 and gives 112 + (12 - 1) = 123; F0 and F16
// fall outside the range.
std::optional<uint32_t> byNumberedName(std::string_view name) {
    for (const NumberedRange& range : NUMBERED) {
        if (!name.starts_with(range.prefix) || name.size() == range.prefix.size()) {
            continue;
        }
        const std::string_view digits = name.substr(range.prefix.size());
        // Leading zeros are refused so that a key has one spelling: "F5" is found, "F05" is not,
        // while the single 0 of "NUMBER_0" passes.
        if (digits.size() > 1 && digits.front() == '0') {
            continue;
        }
        uint32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // from_chars stops at the first character that is not a digit, so end must reach the end
        // of the name, which rejects "F1x"; a number too large for 32 bits sets error.
        if (error == std::errc{} && end == digits.data() + digits.size() && number >= range.firstNumber &&
            number < range.firstNumber + range.count) {
            return range.first + (number - range.firstNumber);
        }
    }
    return std::nullopt;
}

constexpr std::pair<uint32_t, char> TYPED[] = {
    {KeyCodes::SPACE, ' '},         {KeyCodes::ENTER, '\r'},          {KeyCodes::NUMPAD_ENTER, '\r'},
    {KeyCodes::TAB, '\t'},          {KeyCodes::BACKSPACE, '\b'},      {KeyCodes::ESCAPE, 27},
    {KeyCodes::SEMICOLON, ';'},     {KeyCodes::EQUAL, '='},           {KeyCodes::COMMA, ','},
    {KeyCodes::MINUS, '-'},         {KeyCodes::PERIOD, '.'},          {KeyCodes::SLASH, '/'},
    {KeyCodes::BACKQUOTE, '`'},     {KeyCodes::LEFTBRACKET, '['},     {KeyCodes::BACKSLASH, '\\'},
    {KeyCodes::RIGHTBRACKET, ']'},  {KeyCodes::QUOTE, '\''},          {KeyCodes::NUMPAD_MULTIPLY, '*'},
    {KeyCodes::NUMPAD_ADD, '+'},    {KeyCodes::NUMPAD_SUBTRACT, '-'}, {KeyCodes::NUMPAD_DECIMAL, '.'},
    {KeyCodes::NUMPAD_DIVIDE, '/'},
};

} // namespace

// Shift matters for letters only: the 5 key gives '5' with or without it.
uint32_t KeyCodes::charCodeOf(uint32_t keyCode, bool shift) {
    if (keyCode >= A && keyCode <= Z) {
        // Letter codes are the capitals, so T (84) without shift gives 84 + 32 = 116, which is
        // 't'.
        return shift ? keyCode : keyCode + ('a' - 'A');
    }
    if (keyCode >= NUMBER_0 && keyCode <= NUMBER_0 + 9) {
        return keyCode;
    }
    if (keyCode >= NUMPAD_0 && keyCode <= NUMPAD_0 + 9) {
        // Keypad 5 has code 101 and gives 48 + 5 = 53, the character '5'.
        return '0' + (keyCode - NUMPAD_0);
    }
    for (const auto& [code, typed] : TYPED) {
        if (code == keyCode) {
            return static_cast<uint32_t>(typed);
        }
    }
    return 0;
}

std::optional<uint32_t> KeyCodes::byName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<uint32_t>(name[0]);
    }
    for (const auto& [key, code] : NAMED) {
        if (key == name) {
            return code;
        }
    }
    return byNumberedName(name);
}

} // namespace platform
