#pragma once
// One way of driving an action: a single control, or a composite made of several.
//
//   a control      reads the control as it is
//   1D axis        positive - negative, each part read as how far it is pushed, limited to [0, 1]
//   2D vector      (right - left, up - down), parts as above, shortened to length 1 (so diagonals are not faster)

#include "platform/input/InputControl.h"

#include <vector>

namespace engine {

class InputBinding {
public:
    enum class Kind { Control, Axis1D, Vector2D };

    /// A binding that reads one control.
    static InputBinding Single(InputControl control);
    /// A 1D axis of two controls; both must give an Axis (throws std::invalid_argument naming the path otherwise).
    static InputBinding Axis1D(InputControl negative, InputControl positive);
    /// A 2D vector of four controls; all must give an Axis (throws std::invalid_argument naming the path otherwise).
    static InputBinding Vector2D(InputControl up, InputControl down, InputControl left, InputControl right);

    Kind GetKind() const { return kind_; }
    /// What the binding gives: the control's kind, Axis for a 1D axis, Vector2 for a 2D vector.
    InputValueKind ValueKind() const;
    /// The controls: one; {negative, positive}; or {up, down, left, right}.
    const std::vector<InputControl>& Controls() const { return controls_; }
    /// This frame's value (an Axis in x).
    Vector2 Read(const InputDevices& devices, const TouchControls& touch) const;

private:
    InputBinding(Kind kind, std::vector<InputControl> controls);

    Kind kind_;
    std::vector<InputControl> controls_;
};

} // namespace engine
