/*
 * Turns a written hot key into a key with modifiers, and tests GUI events against it. Parse strips
 * modifier signs from the front and hands the rest to one of three look-ups, chosen by its length
 * and brackets: single character, keypad key or word. Matches then compares a key-down event with
 * the stored key and reads the modifiers from the keyboard's held keys, not from the event.
 */
#include "devtools/CommandLine/ConsoleKeyEvent.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Keyboard.h"

#include <array>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {

using engine::KeyCode;

std::optional<KeyCode> KeyOfCharacter(char c) {
    // The offsets from A and Digit0 rely on KeyCode numbering its letters and digits in unbroken
    // runs: 'c' is A + 2. Both letter cases give the same key, so "A" does not ask for Shift.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (c - '0'));
    static constexpr std::array<std::pair<char, KeyCode>, 13> kPunctuation = {{
        {'`', KeyCode::BackQuote},
        {'#', KeyCode::Hash},
        {'-', KeyCode::Minus},
        {'=', KeyCode::Equals},
        {'[', KeyCode::LeftBracket},
        {']', KeyCode::RightBracket},
        {'\\', KeyCode::Backslash},
        {';', KeyCode::Semicolon},
        {'\'', KeyCode::Quote},
        {',', KeyCode::Comma},
        {'.', KeyCode::Period},
        {'/', KeyCode::Slash},
        {' ', KeyCode::Space},
    }};
    for (const auto& [character, key] : kPunctuation)
        if (character == c) return key;
    return std::nullopt;
}

std::optional<KeyCode> KeyOfKeypad(std::string_view inner) {
    // Keypad names are compared as written, so "[Enter]" is not found, though "ENTER" as a plain
    // word is.
    if (inner.size() == 1 && inner[0] >= '0' && inner[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (inner[0] - '0'));
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 6> kKeypad = {{
        {"enter", KeyCode::KeypadEnter},
        {".", KeyCode::KeypadPeriod},
        {"/", KeyCode::KeypadDivide},
        {"*", KeyCode::KeypadMultiply},
        {"-", KeyCode::KeypadMinus},
        {"+", KeyCode::KeypadPlus},
    }};
    for (const auto& [name, key] : kKeypad)
        if (name == inner) return key;
    return std::nullopt;
}

std::optional<KeyCode> KeyOfWord(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 5> kAliases = {{
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"enter", KeyCode::Return},
    }};
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Aliases are tried before the engine's own names, so "enter" means Return here; the keypad's
    // key needs "[enter]".
    for (const auto& [name, key] : kAliases)
        if (name == lower) return key;
    return engine::KeyCodeFromName(word);
}

} // namespace

std::optional<ConsoleKeyEvent> ConsoleKeyEvent::Parse(std::string_view description) {
    ConsoleKeyEvent result;
    // A sign is a modifier only while something follows it: "#" alone is the hash key.
    while (description.size() > 1) {
        const char sign = description.front();
        bool* modifier = sign == '#'   ? &result.shift
                         : sign == '^' ? &result.control
                         : sign == '&' ? &result.alt
                         : sign == '%' ? &result.command
                                       : nullptr;
        if (!modifier) break;
        *modifier = true;
        // "#`" sets shift and leaves "`"; "##" sets shift and leaves "#", which the size test then
        // keeps as the hash key.
        description.remove_prefix(1);
    }
    std::optional<KeyCode> key;
    if (description.size() == 1)
        key = KeyOfCharacter(description.front());
    else if (description.size() > 2 && description.front() == '[' && description.back() == ']')
        key = KeyOfKeypad(description.substr(1, description.size() - 2));
    else if (!description.empty())
        key = KeyOfWord(description);
    // An empty description, or a lone "^" that no look-up knows, gives nothing, and modifiers
    // already read are dropped with it.
    if (!key) return std::nullopt;
    result.key = *key;
    return result;
}

bool ConsoleKeyEvent::Matches(const engine::GuiEvent& event, const engine::Keyboard& keyboard) const {
    // A key left at None is refused even when the event's code is None too, so a default-built
    // ConsoleKeyEvent matches nothing.
    if (event.type != engine::GuiEventType::KeyDown || event.keyCode != key || key == KeyCode::None) return false;
    const bool shiftHeld = keyboard.GetKey(KeyCode::LeftShift) || keyboard.GetKey(KeyCode::RightShift);
    const bool controlHeld = keyboard.GetKey(KeyCode::LeftControl) || keyboard.GetKey(KeyCode::RightControl);
    const bool altHeld = keyboard.GetKey(KeyCode::LeftAlt) || keyboard.GetKey(KeyCode::RightAlt);
    const bool commandHeld = keyboard.GetKey(KeyCode::LeftMeta) || keyboard.GetKey(KeyCode::RightMeta);
    // Modifiers must agree both ways: one that is held but not asked for also blocks the match.
    // That keeps "`" and "#`" from both answering the same key press.
    return shiftHeld == shift && controlHeld == control && altHeld == alt && commandHeld == command;
}

void ConsoleKeyEvent::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ConsoleKeyEvent, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
    TESS_FIELD(t, key);
    TESS_FIELD(t, shift);
    TESS_FIELD(t, control);
    TESS_FIELD(t, alt);
    TESS_FIELD(t, command);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
