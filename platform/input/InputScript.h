#pragma once
// Scripted input: events at given frames that press, release, hold or set controls and actions, click or touch
// the screen, or quit. Read from JSON files (format: docs/INPUT_FORMAT.md) or built in code; played by ScriptedInput.

#include "platform/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class InputControl;

/// One scripted event. Exactly one of `control` and `action` names the target of Press, Release, Hold and Set;
/// a Click's control is a mouse button.
struct InputScriptEvent {
    enum class Kind { Press, Release, Hold, Set, TouchBegin, TouchMove, TouchEnd, Quit, Click };
    using Value = std::variant<std::monostate, float, Vector2>;
    /// How `position` is given: not at all, in screen pixels, or as fractions of the screen's width and height.
    enum class Place { None, Pixels, Normalized };

    Kind kind = Kind::Press;
    std::string control; ///< a control path ("keyboard/W", "gamepad/leftStick", "touch/axis/Horizontal")
    std::string action;  ///< an action name or "Map/Action", looked up in every loaded asset when played
    Value value;         ///< Set: the value; Press and Hold of an action: its value (1 when none)
    int frames = 0;      ///< Hold, Click: frames from the press to the release, at least 1
    int finger = 0;      ///< touch events: the finger id
    /// TouchBegin, TouchMove, Click (required) and Press, Release, Hold of a mouse button (optional): where on the
    /// screen, origin bottom-left; a mouse button's press or release moves the mouse there first.
    Vector2 position;
    Place place = Place::None; ///< how `position` is given
    std::string where;         ///< where the event came from, for messages ("moves.json: events[3]")

    /// Presses a key or button control.
    static InputScriptEvent Press(std::string control);
    /// Releases a key or button control.
    static InputScriptEvent Release(std::string control);
    /// Presses a key or button control now and releases it `frames` frames later.
    static InputScriptEvent Hold(std::string control, int frames);
    /// Sets an axis control (trigger, touch axis).
    static InputScriptEvent Set(std::string control, float value);
    /// Sets a Vector2 control (stick, mouse delta, scroll or position).
    static InputScriptEvent Set(std::string control, Vector2 value);
    /// Drives an action as pressed (value 1) until released.
    static InputScriptEvent PressAction(std::string action);
    /// Ends what PressAction, HoldAction or SetAction started.
    static InputScriptEvent ReleaseAction(std::string action);
    /// Drives an action as pressed for `frames` frames.
    static InputScriptEvent HoldAction(std::string action, int frames);
    /// Drives an Axis action at a value until released.
    static InputScriptEvent SetAction(std::string action, float value);
    /// Drives a Vector2 action at a value until released.
    static InputScriptEvent SetAction(std::string action, Vector2 value);
    /// Moves the mouse to `position` and presses `control` (a mouse button) there, releasing it `frames` later.
    static InputScriptEvent Click(Vector2 position, Place place = Place::Pixels, std::string control = "mouse/left",
                                  int frames = 1);
    /// A finger touching the screen.
    static InputScriptEvent TouchBegin(int finger, Vector2 position, Place place = Place::Pixels);
    /// A finger moving.
    static InputScriptEvent TouchMove(int finger, Vector2 position, Place place = Place::Pixels);
    /// A finger leaving the screen.
    static InputScriptEvent TouchEnd(int finger);
    /// Asks the engine to quit.
    static InputScriptEvent Quit();
};

/// An event and the engine frame (Time::FrameCount, the first frame is 1) at whose start it is played, or, when
/// `time` is given, the first frame that starts at or after that many unscaled seconds since start-up.
struct InputScriptEntry {
    std::uint64_t frame = 0;
    std::optional<double> time;
    InputScriptEvent event;
};

/// The control an event targets, parsed, or nothing for action, touch and quit events. Throws InputScriptError,
/// naming event.where and the field, when the event cannot be played (no target or two, a control that cannot
/// be pressed or set, a value of the wrong kind, a hold of fewer than 1 frame, a position that is not finite,
/// a fraction of the screen outside 0..1, a position on what is not a mouse button or touch).
std::optional<InputControl> CheckInputScriptEvent(const InputScriptEvent& event);

/// Reads a script from JSON text; `source` names it in messages. Throws InputScriptError listing every problem
/// as "<source>: <json path>: <what>".
std::vector<InputScriptEntry> ParseInputScript(std::string_view json, const std::string& source);
/// Reads a script file. Throws InputScriptError as ParseInputScript, or naming a file that cannot be read.
std::vector<InputScriptEntry> LoadInputScriptFile(const std::filesystem::path& path);

} // namespace engine
