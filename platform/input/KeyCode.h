#pragma once
// Keyboard keys, mouse buttons and gamepad controls, and their names as written in action assets and scripts.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// One entry per key, in enum order; the name is the enumerator's own spelling.
// clang-format off
#define TESS_INPUT_KEY_CODES(X)                                                                                   \
    X(None)                                                                                                       \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M)                                             \
    X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                             \
    X(Digit0) X(Digit1) X(Digit2) X(Digit3) X(Digit4) X(Digit5) X(Digit6) X(Digit7) X(Digit8) X(Digit9)         \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                                  \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                                           \
    X(Space) X(Return) X(Escape) X(Tab) X(Backspace) X(Delete) X(Insert) X(Home) X(End) X(PageUp) X(PageDown)    \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(LeftMeta) X(RightMeta)    \
    X(CapsLock) X(NumLock) X(ScrollLock) X(PrintScreen) X(Pause) X(Menu)                                         \
    X(BackQuote) X(Hash) X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote)    \
    X(Comma) X(Period) X(Slash)                                                                                  \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8)          \
    X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus) X(KeypadEnter)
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
