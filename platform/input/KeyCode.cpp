/*
 * Translates input enumerators to names and back through constant tables indexed by the
 * enumerator's value. NameOf and FromName hold the shared logic and the public functions only pick
 * a table, so a table's order must match its enum: a swapped pair would silently swap two controls
 * in both directions.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

#define TESS_INPUT_KEY_NAME(name) #name,
// Expands the same list that defines KeyCode, so names and enumerators cannot drift apart; the
// tables below are kept in step by hand.
constexpr std::array<std::string_view, keyCodeCount> keyNames = {TESS_INPUT_KEY_CODES(TESS_INPUT_KEY_NAME)};
#undef TESS_INPUT_KEY_NAME

// Sized by Count: one name too many fails to compile, but a missing one leaves an empty view at
// the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(MouseButton::Count)> mouseNames = {"left", "right",
                                                                                                   "middle"};

constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> gamepadNames = {
    "south",           "east",   "west",     "north",    "leftShoulder", "rightShoulder", "leftStickPress",
    "rightStickPress", "dpadUp", "dpadDown", "dpadLeft", "dpadRight",    "start",         "select"};

constexpr std::array<std::string_view, 2> stickNames = {"leftStick", "rightStick"};
constexpr std::array<std::string_view, 2> triggerNames = {"leftTrigger", "rightTrigger"};

// A negative value turns into a huge index in the cast, so one comparison covers both ends.
// MouseButton::Count is 3, which is not below N = 3, and gives an empty view.
template <class E, std::size_t N> std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

// Linear search from `first`, returning the first match. "RIGHT" in mouseNames matches index 1,
// which becomes MouseButton::Right. E appears in no parameter, so callers must name it.
template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name, std::size_t first = 0) {
    for (std::size_t i = first; i < N; ++i)
        if (EqualsIgnoreCase(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Equal sizes make b[i] valid for every i. The casts matter because std::tolower is undefined
    // for negative values, which a plain char may hold for non-ASCII bytes.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view KeyCodeName(KeyCode code) {
    return NameOf(keyNames, code);
}
// Index 0 is None: no binding or script may name it.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    return FromName<KeyCode>(keyNames, name, 1);
}

std::string_view MouseButtonName(MouseButton button) {
    return NameOf(mouseNames, button);
}
std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    return FromName<MouseButton>(mouseNames, name);
}

std::string_view GamepadButtonName(GamepadButton button) {
    return NameOf(gamepadNames, button);
}
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return FromName<GamepadButton>(gamepadNames, name);
}

std::string_view GamepadStickName(GamepadStick stick) {
    return NameOf(stickNames, stick);
}
std::optional<GamepadStick> GamepadStickFromName(std::string_view name) {
    return FromName<GamepadStick>(stickNames, name);
}

std::string_view GamepadTriggerName(GamepadTrigger trigger) {
    return NameOf(triggerNames, trigger);
}
std::optional<GamepadTrigger> GamepadTriggerFromName(std::string_view name) {
    return FromName<GamepadTrigger>(triggerNames, name);
}

} // namespace engine
