#pragma once
// One control of a device named by a path such as "keyboard/W", "mouse/delta/x" or "touch/axis/Horizontal":
// what bindings read and what scripts press or set.
//
// Paths (each segment compared without regard to case, except touch axis and button names, which are exact):
//   keyboard/<Key>                          a key by its KeyCode name: keyboard/W, keyboard/LeftShift
//   mouse/left | mouse/right | mouse/middle
//   mouse/delta, mouse/scroll, mouse/position   a Vector2; add /x or /y for one axis
//   gamepad/<button>                        south, east, west, north, leftShoulder, rightShoulder,
//                                           leftStickPress, rightStickPress, dpadUp, dpadDown, dpadLeft,
//                                           dpadRight, start, select
//   gamepad/leftStick | gamepad/rightStick  a Vector2; add /x or /y for one axis
//   gamepad/leftTrigger | gamepad/rightTrigger
//   touch/axis/<Name>                       a virtual axis of the touch layer (TouchControls::AxisNames)
//   touch/button/<Name>                     a virtual button of the touch layer
//   touch/key/<Key>                         a touch-layer key, merged with the keyboard's

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string>
#include <string_view>

namespace engine {

class InputDevices;
class TouchControls;

/// What an action or a control gives: one float, or a Vector2.
enum class InputValueKind { Axis, Vector2 };

/// The name of a value kind: "Axis" or "Vector2".
std::string_view InputValueKindName(InputValueKind kind);

class InputControl {
public:
    enum class Source {
        Key,
        MouseButton,
        MouseDelta,
        MouseScroll,
        MousePosition,
        GamepadButton,
        GamepadStick,
        GamepadTrigger,
        TouchAxis,
        TouchButton,
        TouchKey
    };

    /// Parses a control path. Throws std::invalid_argument with a message naming the path and the part that
    /// is wrong (an unknown device, key, button, axis, or a missing or extra segment).
    static InputControl Parse(std::string_view path);

    /// The path as written.
    const std::string& Path() const { return path_; }
    Source GetSource() const { return source_; }
    /// Vector2 for a whole stick, delta, scroll or position; Axis for everything else.
    InputValueKind Kind() const;
    /// True for keys and buttons: controls that a script presses and releases.
    bool IsButton() const;

    /// This frame's value: 0 or 1 for keys and buttons, the axis in x for one axis, both for a Vector2.
    Vector2 Read(const InputDevices& devices, const TouchControls& touch) const;

    /// The key of a Key or TouchKey control.
    KeyCode GetKey() const { return static_cast<KeyCode>(index_); }
    /// The device index of the control: the MouseButton, GamepadButton, GamepadStick, GamepadTrigger or touch
    /// axis index, as fits the source.
    int Index() const { return index_; }
    /// -1 for a whole Vector2, 0 for its x, 1 for its y.
    int Component() const { return component_; }
    /// The name of a TouchButton or TouchAxis control.
    const std::string& Name() const { return name_; }

private:
    InputControl() = default;

    std::string path_;
    Source source_ = Source::Key;
    int index_ = 0;
    int component_ = -1;
    std::string name_;
};

} // namespace engine
