#pragma once
// Keyboard keys, mouse buttons and gamepad controls, and their names as written in action assets and scripts.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// One entry per key, in enum order; the name is the enumerator's own spelling.
// clang-format off
#define TESS_INPUT_KEY_CODES(ENTRY) \
    ENTRY(None) \
    ENTRY(A) ENTRY(B) ENTRY(C) ENTRY(D) ENTRY(E) ENTRY(F) ENTRY(G) ENTRY(H) ENTRY(I) ENTRY(J) ENTRY(K) ENTRY(L) ENTRY(M) \
    ENTRY(N) ENTRY(O) ENTRY(P) ENTRY(Q) ENTRY(R) ENTRY(S) ENTRY(T) ENTRY(U) ENTRY(V) ENTRY(W) ENTRY(X) ENTRY(Y) ENTRY(Z) \
    ENTRY(Digit0) ENTRY(Digit1) ENTRY(Digit2) ENTRY(Digit3) ENTRY(Digit4) ENTRY(Digit5) ENTRY(Digit6) ENTRY(Digit7) ENTRY(Digit8) ENTRY(Digit9) \
    ENTRY(F1) ENTRY(F2) ENTRY(F3) ENTRY(F4) ENTRY(F5) ENTRY(F6) ENTRY(F7) ENTRY(F8) ENTRY(F9) ENTRY(F10) ENTRY(F11) ENTRY(F12) \
    ENTRY(UpArrow) ENTRY(DownArrow) ENTRY(LeftArrow) ENTRY(RightArrow) \
    ENTRY(Space) ENTRY(Return) ENTRY(Escape) ENTRY(Tab) ENTRY(Backspace) ENTRY(Delete) ENTRY(Insert) ENTRY(Home) ENTRY(End) ENTRY(PageUp) ENTRY(PageDown) \
    ENTRY(LeftShift) ENTRY(RightShift) ENTRY(LeftControl) ENTRY(RightControl) ENTRY(LeftAlt) ENTRY(RightAlt) ENTRY(LeftMeta) ENTRY(RightMeta) \
    ENTRY(CapsLock) ENTRY(NumLock) ENTRY(ScrollLock) ENTRY(PrintScreen) ENTRY(Pause) ENTRY(Menu) \
    ENTRY(BackQuote) ENTRY(Hash) ENTRY(Minus) ENTRY(Equals) ENTRY(LeftBracket) ENTRY(RightBracket) ENTRY(Backslash) ENTRY(Semicolon) ENTRY(Quote) \
    ENTRY(Comma) ENTRY(Period) ENTRY(Slash) \
    ENTRY(Keypad0) ENTRY(Keypad1) ENTRY(Keypad2) ENTRY(Keypad3) ENTRY(Keypad4) ENTRY(Keypad5) ENTRY(Keypad6) ENTRY(Keypad7) ENTRY(Keypad8) \
    ENTRY(Keypad9) ENTRY(KeypadPeriod) ENTRY(KeypadDivide) ENTRY(KeypadMultiply) ENTRY(KeypadMinus) ENTRY(KeypadPlus) ENTRY(KeypadEnter)
// clang-format on

#define TESS_INPUT_ENUMERATOR(name) name,
/// A keyboard key by its position on a US layout. BackQuote is "`", Hash is "#".
enum class KeyCode { TESS_INPUT_KEY_CODES(TESS_INPUT_ENUMERATOR) Count };
#undef TESS_INPUT_ENUMERATOR

/// The number of key codes, None included.
constexpr std::size_t keyCodeCount = static_cast<std::size_t>(KeyCode::Count);

/// A mouse button.
enum class MouseButton { Left, Right, Middle, Count };

/// A gamepad button, by position: South is the bottom face button, North the top one.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftStickPress,
    RightStickPress,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Start,
    Select,
    Count
};

/// A gamepad stick.
enum class GamepadStick { Left, Right, Count };

/// A gamepad trigger.
enum class GamepadTrigger { Left, Right, Count };

/// The key's name ("A", "Digit1", "LeftShift", "BackQuote"); "" for Count or an out-of-range value.
std::string_view KeyCodeName(KeyCode code);
/// The key with that name, compared without regard to case; nothing for an unknown name or "None".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

/// "left", "right" or "middle".
std::string_view MouseButtonName(MouseButton button);
/// The mouse button with that name (any case).
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

/// "south", "leftShoulder", "dpadUp", ... as written in control paths.
std::string_view GamepadButtonName(GamepadButton button);
/// The gamepad button with that name (any case).
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

/// "leftStick" or "rightStick".
std::string_view GamepadStickName(GamepadStick stick);
/// The stick with that name (any case).
std::optional<GamepadStick> GamepadStickFromName(std::string_view name);

/// "leftTrigger" or "rightTrigger".
std::string_view GamepadTriggerName(GamepadTrigger trigger);
/// The trigger with that name (any case).
std::optional<GamepadTrigger> GamepadTriggerFromName(std::string_view name);

/// True when the two texts are equal ignoring ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace engine
