/*
 * Translates SDL's keyboard scancodes, mouse button numbers and controller buttons into the
 * engine's own input enums, giving an empty optional for input that has no counterpart. Two
 * constant pair lists hold the keyboard and controller mappings, while the mouse mapping is a
 * switch. Keys are looked up by index in a table expanded from their list on the first valid
 * query; controller buttons are searched for in theirs. The lookups are independent of each other
 * and need no setup call.
 */
#include "platform/window/sdl/KeyMap.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// clang-format off
constexpr std::pair<SDL_Scancode, KeyCode> kKeys[] = {
    {SDL_SCANCODE_A, KeyCode::A}, {SDL_SCANCODE_B, KeyCode::B}, {SDL_SCANCODE_C, KeyCode::C},
    {SDL_SCANCODE_D, KeyCode::D}, {SDL_SCANCODE_E, KeyCode::E}, {SDL_SCANCODE_F, KeyCode::F},
    {SDL_SCANCODE_G, KeyCode::G}, {SDL_SCANCODE_H, KeyCode::H}, {SDL_SCANCODE_I, KeyCode::I},
    {SDL_SCANCODE_J, KeyCode::J}, {SDL_SCANCODE_K, KeyCode::K}, {SDL_SCANCODE_L, KeyCode::L},
    {SDL_SCANCODE_M, KeyCode::M}, {SDL_SCANCODE_N, KeyCode::N}, {SDL_SCANCODE_O, KeyCode::O},
    {SDL_SCANCODE_P, KeyCode::P}, {SDL_SCANCODE_Q, KeyCode::Q}, {SDL_SCANCODE_R, KeyCode::R},
    {SDL_SCANCODE_S, KeyCode::S}, {SDL_SCANCODE_T, KeyCode::T}, {SDL_SCANCODE_U, KeyCode::U},
    {SDL_SCANCODE_V, KeyCode::V}, {SDL_SCANCODE_W, KeyCode::W}, {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_Y, KeyCode::Y}, {SDL_SCANCODE_Z, KeyCode::Z},
    {SDL_SCANCODE_0, KeyCode::Digit0}, {SDL_SCANCODE_1, KeyCode::Digit1}, {SDL_SCANCODE_2, KeyCode::Digit2},
    {SDL_SCANCODE_3, KeyCode::Digit3}, {SDL_SCANCODE_4, KeyCode::Digit4}, {SDL_SCANCODE_5, KeyCode::Digit5},
    {SDL_SCANCODE_6, KeyCode::Digit6}, {SDL_SCANCODE_7, KeyCode::Digit7}, {SDL_SCANCODE_8, KeyCode::Digit8},
    {SDL_SCANCODE_9, KeyCode::Digit9},
    {SDL_SCANCODE_F1, KeyCode::F1}, {SDL_SCANCODE_F2, KeyCode::F2}, {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4}, {SDL_SCANCODE_F5, KeyCode::F5}, {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7}, {SDL_SCANCODE_F8, KeyCode::F8}, {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10}, {SDL_SCANCODE_F11, KeyCode::F11}, {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_UP, KeyCode::UpArrow}, {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_SPACE, KeyCode::Space}, {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert}, {SDL_SCANCODE_HOME, KeyCode::Home}, {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp}, {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt}, {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_LGUI, KeyCode::LeftMeta}, {SDL_SCANCODE_RGUI, KeyCode::RightMeta},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock}, {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyCode::ScrollLock}, {SDL_SCANCODE_PRINTSCREEN, KeyCode::PrintScreen},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause}, {SDL_SCANCODE_APPLICATION, KeyCode::Menu},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote}, {SDL_SCANCODE_NONUSHASH, KeyCode::Hash},
    {SDL_SCANCODE_MINUS, KeyCode::Minus}, {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash}, {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote}, {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period}, {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0}, {SDL_SCANCODE_KP_1, KeyCode::Keypad1}, {SDL_SCANCODE_KP_2, KeyCode::Keypad2},
    {SDL_SCANCODE_KP_3, KeyCode::Keypad3}, {SDL_SCANCODE_KP_4, KeyCode::Keypad4}, {SDL_SCANCODE_KP_5, KeyCode::Keypad5},
    {SDL_SCANCODE_KP_6, KeyCode::Keypad6}, {SDL_SCANCODE_KP_7, KeyCode::Keypad7}, {SDL_SCANCODE_KP_8, KeyCode::Keypad8},
    {SDL_SCANCODE_KP_9, KeyCode::Keypad9}, {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide}, {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus}, {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
};

// Searched from the top, so if a button were listed twice the first row would win, whereas in
// kKeys the last one would. Buttons without a row, such as SDL_CONTROLLER_BUTTON_GUIDE, are
// reported as unmapped.
constexpr std::pair<SDL_GameControllerButton, GamepadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South}, {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West}, {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStickPress},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStickPress},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start}, {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Select},
};
// clang-format on

/// Scancodes index a table built once; SDL's scancodes stop below SDL_NUM_SCANCODES.
const std::array<KeyCode, SDL_NUM_SCANCODES>& ScancodeTable() {
    // A function-local static is initialised on the first call, and the language makes that happen
    // once even when threads race to it. It lives until the program exits, so the returned
    // reference stays valid.
    static const auto table = [] {
        std::array<KeyCode, SDL_NUM_SCANCODES> t{};
        // The braces above only zero the entries. Filling makes unlisted scancodes read as None
        // whatever number that enumerator has, which FromScancode relies on.
        t.fill(KeyCode::None);
        // The scancode itself is the index: SDL_SCANCODE_A is 4, so t[4] becomes KeyCode::A.
        for (const auto& [scancode, key] : kKeys)
            t[scancode] = key;
        return t;
    }();
    return table;
}

} // namespace

// Scancodes name physical positions by their US layout label, so the key printed A on a French
// AZERTY keyboard arrives as SDL_SCANCODE_Q and yields KeyCode::Q.
std::optional<KeyCode> KeyMap::FromScancode(SDL_Scancode scancode) {
    // Must come before the lookup, because the array's operator[] does no bounds check.
    // SDL_NUM_SCANCODES is itself one past the last valid index.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return std::nullopt;
    const KeyCode key = ScancodeTable()[scancode];
    // None is the table's internal mark for a gap and is not passed on: SDL_SCANCODE_UNKNOWN (0)
    // has no row, so it gives nullopt.
    return key == KeyCode::None ? std::nullopt : std::optional<KeyCode>(key);
}

// SDL numbers the buttons left 1, middle 2, right 3, so the value is matched by name rather than
// cast.
std::optional<MouseButton> KeyMap::FromMouseButton(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    // Extra buttons, such as SDL_BUTTON_X1 (4) and SDL_BUTTON_X2 (5), end here.
    default:
        return std::nullopt;
    }
}

std::optional<GamepadButton> KeyMap::FromControllerButton(SDL_GameControllerButton button) {
    // A linear scan is enough for so short a list, and it needs no range check:
    // SDL_CONTROLLER_BUTTON_INVALID (-1) matches no row and falls through to nullopt.
    for (const auto& [sdl, ours] : kButtons)
        if (sdl == button) return ours;
    return std::nullopt;
}

} // namespace engine
