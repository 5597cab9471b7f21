#pragma once
// A key with its modifiers, written the way designers write the console's hot keys: modifier signs first ("#"
// Shift, "^" Control, "&" Alt, "%" Command), then the key: one character ("`", "a", "1", "#"), a key word in any
// case ("return", "tab", "escape", "space", "up", "down", "left", "right", or a key name such as "F1" or
// "BackQuote"), or a keypad key in brackets ("[enter]", "[0]" ... "[9]", "[.]", "[/]", "[*]", "[-]", "[+]").
// "#`" is Shift with the backquote key; "#" alone is the hash key.

#include "platform/gui/GuiEvent.h"
#include "platform/input/KeyCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Keyboard;
}

namespace VeloranFPSRuntime::CoreModules::CommandLine {

class ConsoleKeyEvent {
public:
    engine::KeyCode key = engine::KeyCode::None;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool command = false;

    /// The key event `description` names, or nothing when it names none.
    static std::optional<ConsoleKeyEvent> Parse(std::string_view description);

    /// True when `event` is this key going down while exactly these modifiers are held on `keyboard`.
    bool Matches(const engine::GuiEvent& event, const engine::Keyboard& keyboard) const;

    friend bool operator==(const ConsoleKeyEvent&, const ConsoleKeyEvent&) = default;

    /// Registers the record and its fields.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
