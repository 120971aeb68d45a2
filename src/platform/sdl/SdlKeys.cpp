/*
 * Translates an SDL key symbol through two constant tables: runs of consecutive symbols, mapped by
 * their distance from the run's start, and single symbols, mapped pair by pair. The runs are
 * searched first and the first match wins, so a pair whose symbol also lies inside a run would
 * never be reached. A symbol found in neither table gives an empty result.
 */
#include "platform/sdl/SdlKeys.h"

#include <utility>

#include "platform/KeyCodes.h"

namespace platform {
namespace {

// The left and right keys of a modifier share one code, so the result does not tell which side was
// pressed.
constexpr std::pair<SDL_Keycode, uint32_t> NAMED[] = {
    {SDLK_BACKSPACE, KeyCodes::BACKSPACE},
    {SDLK_TAB, KeyCodes::TAB},
    {SDLK_RETURN, KeyCodes::ENTER},
    {SDLK_LSHIFT, KeyCodes::SHIFT},
    {SDLK_RSHIFT, KeyCodes::SHIFT},
    {SDLK_LCTRL, KeyCodes::CONTROL},
    {SDLK_RCTRL, KeyCodes::CONTROL},
    {SDLK_LALT, KeyCodes::ALTERNATE},
    {SDLK_RALT, KeyCodes::ALTERNATE},
    {SDLK_CAPSLOCK, KeyCodes::CAPS_LOCK},
    {SDLK_ESCAPE, KeyCodes::ESCAPE},
    {SDLK_SPACE, KeyCodes::SPACE},
    {SDLK_PAGEUP, KeyCodes::PAGE_UP},
    {SDLK_PAGEDOWN, KeyCodes::PAGE_DOWN},
    {SDLK_END, KeyCodes::END},
    {SDLK_HOME, KeyCodes::HOME},
    {SDLK_LEFT, KeyCodes::LEFT},
    {SDLK_UP, KeyCodes::UP},
    {SDLK_RIGHT, KeyCodes::RIGHT},
    {SDLK_DOWN, KeyCodes::DOWN},
    {SDLK_INSERT, KeyCodes::INSERT},
    {SDLK_DELETE, KeyCodes::DELETE},
    {SDLK_KP_MULTIPLY, KeyCodes::NUMPAD_MULTIPLY},
    {SDLK_KP_PLUS, KeyCodes::NUMPAD_ADD},
    {SDLK_KP_ENTER, KeyCodes::NUMPAD_ENTER},
    {SDLK_KP_MINUS, KeyCodes::NUMPAD_SUBTRACT},
    {SDLK_KP_PERIOD, KeyCodes::NUMPAD_DECIMAL},
    {SDLK_KP_DIVIDE, KeyCodes::NUMPAD_DIVIDE},
    {SDLK_SEMICOLON, KeyCodes::SEMICOLON},
    {SDLK_EQUALS, KeyCodes::EQUAL},
    {SDLK_COMMA, KeyCodes::COMMA},
    {SDLK_MINUS, KeyCodes::MINUS},
    {SDLK_PERIOD, KeyCodes::PERIOD},
    {SDLK_SLASH, KeyCodes::SLASH},
    {SDLK_BACKQUOTE, KeyCodes::BACKQUOTE},
    {SDLK_LEFTBRACKET, KeyCodes::LEFTBRACKET},
    {SDLK_BACKSLASH, KeyCodes::BACKSLASH},
    {SDLK_RIGHTBRACKET, KeyCodes::RIGHTBRACKET},
    {SDLK_QUOTE, KeyCodes::QUOTE},
};

// Key symbols that come in runs as the table's codes do.
struct Run {
    // Both ends belong to the run, and code is the key code of first; a run of one key has first
    // equal to last.
    SDL_Keycode first;
    SDL_Keycode last;
    uint32_t code;
};

// F13 to F15 need a run of their own because SDL's symbols jump after F12. The keypad's 0 stands
// apart because SDL puts it after 9, while the key codes put it before 1.
constexpr Run RUNS[] = {
    {SDLK_a, SDLK_z, KeyCodes::A},
    {SDLK_0, SDLK_9, KeyCodes::NUMBER_0},
    {SDLK_F1, SDLK_F12, KeyCodes::F1},
    {SDLK_F13, SDLK_F15, KeyCodes::F1 + 12},
    {SDLK_KP_1, SDLK_KP_9, KeyCodes::NUMPAD_0 + 1},
    {SDLK_KP_0, SDLK_KP_0, KeyCodes::NUMPAD_0},
};

} // namespace

std::optional<uint32_t> SdlKeys::keyCode(SDL_Keycode symbol) {
    for (const Run& run : RUNS) {
        if (symbol >= run.first && symbol <= run.last) {
            // SDLK_c lies two past SDLK_a, so it gives KeyCodes::A + 2. The range test above keeps
            // the difference from being negative.
            return run.code + static_cast<uint32_t>(symbol - run.first);
        }
    }
    for (const auto& [sdl, code] : NAMED) {
        if (sdl == symbol) {
            return code;
        }
    }
    return std::nullopt;
}

} // namespace platform
